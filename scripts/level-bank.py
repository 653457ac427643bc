#!/usr/bin/env python3
"""Levels the factory bank from measurements: renders the bank phrase through every program
with `zelk-render --analyse`, sets each program's "output volume" in synth/FactoryPresets.inc
so that its integrated loudness lands on the target, lowers it further where its true peak or
its share of samples beyond the limiter's knee would pass the bank's rules, rebuilds and
measures again until every program fits.

    scripts/level-bank.py BUILD_DIR [--target LUFS] [--rounds N] [--renders N] [--jobs N]

The programs whose values the instrument's definition writes out (and "Rough Strings", the
table defaults) keep their values. Output is linear in "output volume" below the limiter's
knee, so a round or two settles. Renders differ from run to run by the random drift (noise
through a narrow band peaks differently every time), so each round measures a few renders and
takes their mean loudness and their highest true peak and knee share.
"""
import argparse
import math
import pathlib
import re
import subprocess
import sys

TOP = pathlib.Path(__file__).resolve().parent.parent
BANK = TOP / "synth" / "FactoryPresets.inc"
FIXED = {"Accept No Substitute", "Programming Baseline", "Lunar Whistle", "Rough Strings"}
# Aims inside the bank test's limits (2 LU from the median, -1 dBTP, 1 % beyond the knee), with
# room for the drift between renders.
LOUDNESS_TOLERANCE_LU = 0.6
MOST_TRUE_PEAK_DB = -1.5
MOST_KNEE_SHARE = 0.008
LOWEST_LUFS_BELOW_TARGET = 1.0
ENTRY = re.compile(r'(\{"([^"]+)", PresetShape::(\w+), \{)(.*?)(\}, PresetRole::\w+\},)', re.S)


def measure_once(build, jobs):
    table = build / "level-bank.md"
    subprocess.run([str(build / "zelk-render"), "--analyse", str(table), "--jobs", str(jobs),
                    "--quiet"], check=True)
    header = None
    measured = {}
    for line in table.read_text().splitlines():
        if line.startswith("| # | Name |"):
            header = [c.strip() for c in line.strip("|").split("|")]
            continue
        if header and re.match(r"\| \d+ \|", line):
            cells = [c.strip() for c in re.split(r"(?<!\\)\|", line.strip())[1:-1]]
            row = dict(zip(header, cells))
            name = row["Name"].replace("\\|", "|").replace("\\\\", "\\")
            measured[name] = (float(row["LUFS"]), float(row["True peak dBTP"]),
                              float(row["Beyond knee %"]) / 100)
    return measured


def measure(build, jobs, renders):
    """The mean loudness and the highest true peak and knee share of a few renders each."""
    subprocess.run(["cmake", "--build", str(build), "-j6", "--target", "zelk", "zelk-render"],
                   check=True, stdout=subprocess.DEVNULL)
    runs = [measure_once(build, jobs) for _ in range(renders)]
    return {name: (sum(run[name][0] for run in runs) / renders,
                   max(run[name][1] for run in runs), max(run[name][2] for run in runs))
            for name in runs[0]}


def volume_of(body):
    found = re.search(r"\.outputVolume = ([\d.]+)", body)
    return float(found.group(1)) if found else 5.0


def short_decimal(value):
    digits = max(0, 2 - int(math.floor(math.log10(value))))
    return f"{round(value, digits):.{digits}f}".rstrip("0").rstrip(".")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("--target", type=float, default=-17.5)
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--renders", type=int, default=3)
    args = parser.parse_args()

    for round_number in range(args.rounds):
        measured = measure(args.build, args.jobs, args.renders)
        text = BANK.read_text()
        changed = []

        def relevel(entry):
            head, name, _, body, tail = entry.groups()
            if name in FIXED:
                return entry.group(0)
            lufs, true_peak, knee = measured[name]
            gain = args.target - lufs
            if abs(gain) <= LOUDNESS_TOLERANCE_LU:
                gain = 0.0
            # Headroom before loudness: a program that cannot have both is left quieter, and the
            # bank test names it.
            gain = max(gain, args.target - LOWEST_LUFS_BELOW_TARGET - lufs)
            gain = min(gain, MOST_TRUE_PEAK_DB - true_peak)
            if knee > MOST_KNEE_SHARE:
                gain = min(gain, -0.5)
            if gain == 0.0:
                return entry.group(0)
            old = volume_of(body)
            new = short_decimal(min(10.0, old * 10 ** (gain / 20)))
            if float(new) == old:
                return entry.group(0)
            changed.append(f"{name}: {lufs:.1f} LUFS, {true_peak:.1f} dBTP, "
                           f"{100 * knee:.1f} % -> volume {old:g} to {new}")
            if re.search(r"\.outputVolume = ", body):
                body = re.sub(r"\.outputVolume = [\d.]+", f".outputVolume = {new}", body)
            else:
                body = re.sub(r"(\.drive = [\d.]+,)", rf"\1 .outputVolume = {new},", body)
            return head + body + tail

        BANK.write_text(ENTRY.sub(relevel, text))
        print(f"round {round_number + 1}: {len(changed)} programs changed")
        for line in changed:
            print("  " + line)
        if not changed:
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
