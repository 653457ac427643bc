#!/usr/bin/env bash
# Every performance ratio in one run: Zelk beside amsynth and ZynAddSubFX (Debian's VST 2
# builds) in the same host, the cost of automating a parameter, Zelk against the arithmetic
# floor (bench/floor), the phaser and the chorus against their former per-sample forms, the
# first and second instance beside amsynth's (bench/instance/run.sh) and the Windows DLLs'
# under Wine (bench/instance/run-wine.sh), and the 32-bit x87 DLL against the 64-bit one under
# Wine (bench/compare/run-wine.sh).
#
#   bench/compare/run.sh [BUILD_DIR] [--no-callgrind] [--no-startup] [--no-wine]
#
# The Windows DLLs are built in BUILD_DIR-win32 and BUILD_DIR-win64 (cross-compiled, tests and
# benchmarks off) when they are missing; WINE_ROUNDS (default 5) rounds of them.
# BUILD_DIR defaults to build-perf (configured RelWithDebInfo and built if needed). The peers
# (packages amsynth and zynaddsubfx-vst) and valgrind are installed with apt-get when missing.
#
# Time: each workload holds its notes (keys 40, 42, ... velocity 100) for SECONDS_RENDERED
# (default 10) s at 44.1 kHz; the synthesizers take turns, ROUNDS rounds (default 5), all on one
# core (CORE, default the last one this shell may use), and the fastest round counts: wall-clock
# ns spent in the process calls per voice and sample, what a host's meter shows. Zelk plays
# ZELK_PROGRAM (default "Accept No Substitute") in "poly 16", effects included; the peers play
# their default patches. Instructions: callgrind counts only the process calls.
# Slow (about 10 minutes, mostly callgrind), so not part of the tests.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-perf
callgrind=1
startup=1
wine=1
for a in "$@"; do
  case $a in
    --no-callgrind) callgrind=0 ;;
    --no-startup) startup=0 ;;
    --no-wine) wine=0 ;;
    -*) echo "run.sh: unknown option $a" >&2; exit 2 ;;
    *) build=$a ;;
  esac
done
seconds=${SECONDS_RENDERED:-10}
program=${ZELK_PROGRAM:-Accept No Substitute}
amsynth=${AMSYNTH:-/usr/lib/vst/amsynth_vst.so}
zyn=${ZYNADDSUBFX:-/usr/lib/vst/ZynAddSubFX.so}
rounds=${ROUNDS:-5}
core=${CORE:-$(taskset -pc $$ | sed 's/.*: //; s/.*[,-]//')}

missing=()
[ -f "$amsynth" ] || missing+=(amsynth)
[ -f "$zyn" ] || missing+=(zynaddsubfx-vst)
command -v valgrind >/dev/null || missing+=(valgrind)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y "${missing[@]}" >/dev/null
fi
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELK_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target zelk zelk-compare floor_bench engine_bench >/dev/null

host=$build/bench/compare/zelk-compare
zelk=$build/zelk.so
# amsynth and ZynAddSubFX keep settings under HOME; a scratch one leaves the user's alone.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/.local/share" "$scratch/.config"

zelk_args=(--program "$program" --set "voice mode=0")
effects_off=(--set "effect level (phaser/dry/chorus)=0.5")
declare -A plugin_of=([Zelk]=$zelk [amsynth]=$amsynth [ZynAddSubFX]=$zyn)
declare -A cutoff_of=([Zelk]="filter cutoff frequency" [amsynth]=filter_cutoff)

# measure SYNTH VOICES BLOCK [ARGS...]: prints frames and ns of wall time in the process calls.
measure() {
  local synth=$1 voices=$2 block=$3
  shift 3
  local args=()
  [ "$synth" = Zelk ] && args=("${zelk_args[@]}")
  HOME=$scratch taskset -c "$core" "$host" "${plugin_of[$synth]}" --voices "$voices" \
    --block "$block" --seconds "$seconds" ${args[@]+"${args[@]}"} "$@" 2>>"$scratch/host.log" |
    awk '$1 == "result" { print $2, $5 }'
}

# Time: every workload of every synthesizer once per round, rounds in turn, fastest kept.
declare -A best frames_of
workloads=()
for block in 512 64; do
  for voices in 1 8 16; do
    for synth in Zelk amsynth ZynAddSubFX; do workloads+=("$synth|$voices|$block|held"); done
  done
  for synth in Zelk amsynth; do workloads+=("$synth|16|$block|automated"); done
done
for ((round = 0; round < rounds; ++round)); do
  for w in "${workloads[@]}"; do
    IFS='|' read -r synth voices block kind <<<"$w"
    extra=()
    [ "$kind" = automated ] && extra=(--automate "${cutoff_of[$synth]}")
    read -r frames ns < <(measure "$synth" "$voices" "$block" ${extra[@]+"${extra[@]}"})
    frames_of[$w]=$frames
    if [ -z "${best[$w]:-}" ] || [ "$ns" -lt "${best[$w]}" ]; then best[$w]=$ns; fi
  done
done
per_voice_sample() { # key -> ns per voice-sample
  IFS='|' read -r _ voices _ _ <<<"$1"
  awk -v t="${best[$1]}" -v f="${frames_of[$1]}" -v v="$voices" 'BEGIN { printf "%.1f", t / (f * v) }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "Time: ns of wall time per voice-sample in the process calls, fastest of $rounds rounds, core $core"
printf '%-7s %-6s %8s %8s %12s %6s %12s %6s\n' block voices Zelk amsynth "Zelk/ams" "" ZynAddSubFX "Zelk/zyn"
for block in 512 64; do
  for voices in 1 8 16; do
    z=$(per_voice_sample "Zelk|$voices|$block|held")
    a=$(per_voice_sample "amsynth|$voices|$block|held")
    y=$(per_voice_sample "ZynAddSubFX|$voices|$block|held")
    printf '%-7s %-6s %8s %8s %12s %6s %12s %6s\n' "$block" "$voices" "$z" "$a" "$(ratio "$z" "$a")" "" "$y" "$(ratio "$z" "$y")"
  done
done
echo
echo "Automation: the cutoff set before every block, 16 voices, time against the held notes"
for block in 512 64; do
  for synth in Zelk amsynth; do
    printf '%-7s %-8s automated/held %s\n' "$block" "$synth" \
      "$(ratio "${best[$synth|16|$block|automated]}" "${best[$synth|16|$block|held]}")"
  done
done

# Effects: the phaser and chorus kernels against the phaser's per-sample formula, in one run.
echo
echo "Effects: ns per stereo sample (engine_bench, one run, core $core)"
taskset -c "$core" "$build/bench/engine/engine_bench" --benchmark_filter='BM_(Phaser|Chorus)(Formula)?/stereo:1' \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
  awk '/_min|_median/ && /ns_per_sample/ { for (i = 1; i <= NF; ++i) if ($i ~ /^ns_per_sample=/) { sub("ns_per_sample=", "", $i); v[$1] = $i } }
       END { for (k in v) if (k ~ /median/) printf "  %-34s %s\n", k, v[k];
             split("Phaser Chorus", fx, " ");
             for (i = 1; i <= 2; ++i) {
               p = v["BM_" fx[i] "/stereo:1_median"]; f = v["BM_" fx[i] "Formula/stereo:1_median"];
               if (p != "" && f != "") printf "  %s / former form %.2f\n", tolower(fx[i]), p / f } }'

# Start-up beside amsynth, and the 32-bit x87 DLL against the 64-bit one under Wine.
if [ "$startup" = 1 ]; then
  echo
  echo "Start-up: Zelk and amsynth opened in turns, each run a fresh process (bench/instance/run.sh)"
  CORE=$core "$root/bench/instance/run.sh" "$build"
fi
if [ "$wine" = 1 ]; then
  for config in win32:i686-w64-mingw32 win64:x86_64-w64-mingw32; do
    dir=$build-${config%%:*}
    toolchain=()
    [ -f "$dir/CMakeCache.txt" ] ||
      toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-${config#*:}.cmake")
    cmake -S "$root" -B "$dir" "${toolchain[@]}" -DZELK_TESTS=OFF -DZELK_BENCH=OFF \
      -DZELK_HOST_WAVETABLES="$build/tools/wavetables/zelk-wavetables" \
      -DZELK_HOST_PREPARE_SKIN="$build/tools/prepare-skin/zelk-prepare-skin" >/dev/null
    cmake --build "$build" -j"$(nproc)" --target zelk-wavetables zelk-prepare-skin >/dev/null
    cmake --build "$dir" -j"$(nproc)" >/dev/null
  done
  if [ "$startup" = 1 ]; then
    echo
    echo "Start-up of the Windows DLLs under Wine, in turns on one core (bench/instance/run-wine.sh)"
    CORE=$core "$root/bench/instance/run-wine.sh" "$build-win32" "$build-win64"
  fi
  echo
  echo "Windows DLLs under Wine, 16 voices: the x87 DLL against the 64-bit one (bench/compare/run-wine.sh)"
  ROUNDS=${WINE_ROUNDS:-5} taskset -c "$core" "$root/bench/compare/run-wine.sh" "$build-win32" "$build-win64"
fi

[ "$callgrind" = 1 ] || exit 0

# Instructions per voice-sample, callgrind inside the process calls.
ir() { # SYNTH VOICES BLOCK [ARGS...] -> Ir per voice-sample
  local synth=$1 voices=$2 block=$3
  shift 3
  local args=() out=$scratch/callgrind.out
  [ "$synth" = Zelk ] && args=("${zelk_args[@]}")
  HOME=$scratch valgrind --tool=callgrind --toggle-collect='zelk_compare_process*' \
    --callgrind-out-file="$out" "$host" "${plugin_of[$synth]}" --voices "$voices" --block "$block" \
    --seconds "$seconds" ${args[@]+"${args[@]}"} "$@" >"$scratch/ir.txt" 2>"$scratch/vg.log"
  local frames total
  frames=$(awk '$1 == "result" { print $2 }' "$scratch/ir.txt")
  total=$(awk '/^(summary|totals):/ { print $2; exit }' "$out")
  awk -v t="$total" -v f="$frames" -v v="$voices" 'BEGIN { printf "%.1f", t / (f * v) }'
}
echo
echo "Instructions per voice-sample (callgrind, 512-frame blocks)"
printf '%-6s %8s %8s %8s\n' voices Zelk amsynth ratio
for voices in 1 8 16; do
  z=$(ir Zelk "$voices" 512)
  a=$(ir amsynth "$voices" 512)
  printf '%-6s %8s %8s %8s\n' "$voices" "$z" "$a" "$(ratio "$z" "$a")"
  [ "$voices" = 16 ] && zelk16=$z
done
echo
echo "Automation in instructions, 16 voices: automated/held"
for block in 512 64; do
  held=$zelk16
  [ "$block" = 512 ] || held=$(ir Zelk 16 "$block")
  auto=$(ir Zelk 16 "$block" --automate "filter cutoff frequency")
  printf '%-7s Zelk %s / %s = %s\n' "$block" "$auto" "$held" "$(ratio "$auto" "$held")"
done

# The floor (bench/floor): the demanded per-voice arithmetic alone, four voices per vector, 16
# voices for 10 s, with the cutoff moving on every sample and with it static; Zelk with its
# effects off, its cutoff moved by the filter envelope or held (no cutoff modulation).
floor_ir() { # moving|static -> Ir per voice-sample
  valgrind --tool=callgrind --toggle-collect='*FloorRender*' --callgrind-out-file="$scratch/floor.out" \
    "$build/bench/floor/floor_bench" --benchmark_filter="Floor16Voices/$1" --benchmark_min_time=0 \
    >/dev/null 2>&1
  awk -v t="$(awk '/^(summary|totals):/ { print $2; exit }' "$scratch/floor.out")" \
    'BEGIN { printf "%.1f", t / (861 * 512 * 16) }'
}
moving=$(floor_ir moving)
static=$(floor_ir static)
zelk_moving=$(ir Zelk 16 512 "${effects_off[@]}")
zelk_static=$(ir Zelk 16 512 "${effects_off[@]}" --set "cutoff modulation amount=0")
echo
echo "Floor (16 voices, effects off): Ir per voice-sample"
printf '  cutoff moving: Zelk %s  floor %s  Zelk/floor %s\n' "$zelk_moving" "$moving" "$(ratio "$zelk_moving" "$moving")"
printf '  cutoff static: Zelk %s  floor %s  Zelk/floor %s\n' "$zelk_static" "$static" "$(ratio "$zelk_static" "$static")"

echo
echo "Effects: Ir per stereo sample (one 512-sample block)"
effect_ir() {
  valgrind --tool=callgrind --toggle-collect="$2" --callgrind-out-file="$scratch/fx.out" \
    "$build/bench/engine/engine_bench" --benchmark_filter="^$1\$" --benchmark_min_time=0 >/dev/null 2>&1
  awk -v t="$(awk '/^(summary|totals):/ { print $2; exit }' "$scratch/fx.out")" 'BEGIN { printf "%.1f", t / 512 }'
}
p=$(effect_ir 'BM_Phaser/stereo:1' '*ProcessBlock<zelk::engine::Phaser>*')
f=$(effect_ir 'BM_PhaserFormula/stereo:1' '*ProcessBlock<zelk::PhaserOracle>*')
c=$(effect_ir 'BM_Chorus/stereo:1' '*ProcessBlock<zelk::engine::Chorus>*')
g=$(effect_ir 'BM_ChorusFormula/stereo:1' '*ProcessBlock<zelk::ChorusOracle>*')
printf '  phaser %s  former form %s  phaser/former %s\n' "$p" "$f" "$(ratio "$p" "$f")"
printf '  chorus %s  former form %s  chorus/former %s\n' "$c" "$g" "$(ratio "$c" "$g")"
