#!/usr/bin/env bash
# The audio thread while a host opens the editor, leaves it idle, drags a knob and closes it:
# 8 held voices in 128-frame blocks at 44.1 kHz, each process call at its real-time deadline,
# measured per phase (bench/editor/BenchPlan.h). Prints one table per run and how many runs met
# the goal (in every phase the worst call at most 1.5 x the worst with the editor closed, and
# no block over budget). About 15 s per run.
#
# As a host set up for audio runs it: the audio thread has a processor to itself, the one that
# serves the fewest device interrupts (the bench host's --audio-cpu; the X server, the
# wineserver, the UI thread and the editor's threads run on the others), and under Wine, whose wineserver gives no thread a
# real-time policy, the audio thread (named "zelk-audio") is put at SCHED_FIFO 70 with chrt
# once it has started, during the warm-up.
#
# Run as root, it also reserves that processor for each run as an audio machine does (bench/
# editor/ReserveCpu.cpp): every other task is moved off it while the bench runs and given it
# back afterwards. On a kernel that does not preempt kernel code, as this one's command line
# may say (preempt=none), a woken audio thread otherwise waits until whatever runs there in the
# kernel gives way. --no-reserve leaves the other tasks where they are.
#
#   bench/editor/run.sh [BUILD_DIR] [--wine WIN64_BUILD_DIR] [--runs N] [--no-reserve]
#
# BUILD_DIR (default build-perf) is configured (RelWithDebInfo) if needed and zelk.so and
# zelk-editor-bench are built in it; the runs use its zelk.so under a private Xvfb. With
# --wine, Zelk64.dll is built in WIN64_BUILD_DIR (configured with the mingw toolchain if
# needed), the bench host is cross-built there as bench/editor/zelk-editor-bench.exe and run
# under Wine on the same X server, in a private prefix WIN64_BUILD_DIR/wine-editor-bench
# with a wineserver of its own. Not part of the tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
usage="usage: run.sh [BUILD_DIR] [--wine WIN64_BUILD_DIR] [--runs N] [--no-reserve]"

build=
win64=
runs=1
reserve_cpu=$([ "$(id -u)" = 0 ] && echo yes || echo no)
while [ $# -gt 0 ]; do
  case $1 in
    --wine)
      [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
      win64=$2
      shift 2
      ;;
    --runs)
      [ $# -ge 2 ] && [[ $2 =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
      runs=$2
      shift 2
      ;;
    --no-reserve)
      reserve_cpu=no
      shift
      ;;
    -*)
      echo "$usage" >&2
      exit 2
      ;;
    *)
      [ -z "$build" ] || { echo "$usage" >&2; exit 2; }
      build=$1
      shift
      ;;
  esac
done
build=${build:-$root/build-perf}
command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is not installed" >&2; exit 1; }
if [ -n "$win64" ]; then
  command -v wine >/dev/null || { echo "run.sh: wine is not installed" >&2; exit 1; }
fi

[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target zelk zelk-editor-bench zelk-reserve-cpu >/dev/null
if [ -n "$win64" ]; then
  [ -f "$win64/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$win64" -DZELK_TESTS=OFF -DZELK_BENCH=OFF \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86_64-w64-mingw32.cmake" >/dev/null
  cmake --build "$win64" -j"$(nproc)" --target zelk >/dev/null
  mkdir -p "$win64/bench/editor"
  # The win32-thread compiler, as the toolchain file picks it.
  cxx=$(command -v x86_64-w64-mingw32-g++-win32 || command -v x86_64-w64-mingw32-g++)
  "$cxx" -std=c++20 -O2 -Wall -Wextra -static -I"$root" \
    "$here/WinEditorBench.cpp" "$here/BenchArgs.cpp" "$here/CorePinning.cpp" \
    "$here/EditorScenario.cpp" "$here/MonotonicClock.cpp" "$here/PacedAudio.cpp" \
    "$here/PhaseRecord.cpp" "$here/ThreadCounters.cpp" "$here/Win32HostUi.cpp" \
    "$root/tests/windows/PluginModule.cpp" "$root/tools/render/host/VstEventList.cpp" \
    -lwinmm -o "$win64/bench/editor/zelk-editor-bench.exe"
fi

work=$(mktemp -d)
xvfb=
wine_started=
cleanup() {
  [ -z "$wine_started" ] || wineserver -k >/dev/null 2>&1 || true
  [ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The audio thread gets the processor that serves the fewest device interrupts (the last of
# those, if several): an interrupt and the work the kernel does after it run on whatever thread
# they land on, so an audio host keeps them apart. Everything else runs on the other processors.
quiet_cpu() {
  awk 'NR == 1 { n = NF; next }
       $1 ~ /^[0-9]+:$/ { for (i = 1; i <= n; i++) sum[i - 1] += $(i + 1) }
       END { best = n - 1; for (c = n - 1; c >= 0; c--) if (sum[c] < sum[best]) best = c
             print best }' /proc/interrupts
}
cpus=$(nproc)
pin=()
audio=()
reserve=()
if [ "$cpus" -ge 2 ]; then
  audio_cpu=$(quiet_cpu)
  others=$(seq 0 $((cpus - 1)) | grep -vx "$audio_cpu" | paste -sd,)
  pin=(taskset -c "$others")
  audio=(--audio-cpu "$audio_cpu")
  [ "$reserve_cpu" = no ] || reserve=("$build/bench/editor/zelk-reserve-cpu" "$audio_cpu")
fi
if [ ${#reserve[@]} -gt 0 ]; then
  echo "processor $audio_cpu reserved for the audio thread during each run"
else
  echo "processor ${audio_cpu:-0} shared with the machine's other tasks"
fi

# Xvfb picks a free display itself and reports it on fd 3.
"${pin[@]}" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
if [ ! -s "$work/display" ]; then
  cat "$work/xvfb.log" >&2
  echo "run.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=:$(cat "$work/display")

# The audio thread's Linux thread: the task named zelk-audio of a process in this Wine prefix (the
# program runs in a process of its own, not the one wine was started as); empty after 5 s.
audio_thread() {
  local task pid name
  for _ in $(seq 100); do
    # Read without a process per task: one scan of a busy machine then takes milliseconds.
    for task in /proc/[0-9]*/task/*; do
      name=
      read -r name 2>/dev/null <"$task/comm" || true
      [ "$name" = zelk-audio ] || continue
      pid=${task#/proc/}
      pid=${pid%%/*}
      tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
        { basename "$task"; return; }
    done
    sleep 0.05
  done
}

# measure NAME COMMAND...: runs the bench host N times, prints each table and the goal count.
# Under Wine (realtime=chrt) the audio thread gets its real-time policy from here.
measure() {
  local name=$1 met=0 own=0 out pid tid started
  shift
  for i in $(seq "$runs"); do
    echo "== $name, run $i of $runs"
    if [ "$realtime" = chrt ]; then
      started=$(date +%s%N)
      "${reserve[@]}" "$@" >"$work/out" &
      pid=$!
      tid=$(audio_thread)
      if [ -n "$tid" ] && chrt -f -p 70 "$tid"; then
        echo "audio thread: Linux thread $tid at SCHED_FIFO 70 (chrt," \
          "$((($(date +%s%N) - started) / 1000000)) ms after the start; the warm-up lasts 1 s)"
      else
        echo "audio thread: no real-time policy (its thread was not found or chrt failed)"
      fi
      wait "$pid"
      out=$(cat "$work/out")
    else
      out=$("${reserve[@]}" "$@")
    fi
    echo "$out"
    grep -q '^goal .*: met' <<<"$out" && met=$((met + 1))
    grep -q "^plug-in's own calls .*: met" <<<"$out" && own=$((own + 1))
  done
  local line="$name: goal met in $met of $runs runs"
  grep -q "^plug-in's own calls" <<<"$out" && line+="; the plug-in's own calls in $own"
  summary+=("$line")
}
summary=()
realtime=
measure linux "$build/bench/editor/zelk-editor-bench" "${audio[@]}" "$build/zelk.so"

if [ -n "$win64" ]; then
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
  WINEPREFIX=$(cd "$win64" && pwd)/wine-editor-bench
  export WINEPREFIX
  # Made once per build folder. The server is started first and kept for all runs, so none
  # pays for its start.
  ready=$WINEPREFIX/.zelk-ready
  [ -f "$ready" ] || rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "${pin[@]}" wineserver -p
  wine_started=1
  [ -f "$ready" ] || wine wineboot --init >/dev/null 2>&1
  # Without a window manager, unmanaged windows tear down at once; a crash ends the host
  # instead of waiting in a dialog.
  settings() {
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f &&
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  }
  if ! settings >/dev/null 2>&1; then
    rm -f "$ready"
    echo "run.sh: Wine runs no program in $WINEPREFIX; it is made anew on the next run" >&2
    exit 1
  fi
  touch "$ready"
  realtime=chrt
  measure wine64 wine "$(winepath -w "$win64/bench/editor/zelk-editor-bench.exe")" "${audio[@]}" \
    "$(winepath -w "$win64/Zelk64.dll")"
fi

echo
printf '%s\n' "${summary[@]}"
