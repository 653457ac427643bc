#!/usr/bin/env bash
# Measures Zelk beside amsynth in the same host and the same run: 1 voice and 16 voices held,
# and 16 voices with cutoff and resonance automated every block; 10 s at 44.1 kHz in 512-frame
# blocks. Prints realtime factor, CPU ns and callgrind instructions per voice-sample, and the
# ratio Zelk/amsynth; then the arithmetic floor (bench/floor) in instructions per voice-sample.
#
#   bench/compare/run.sh [BUILD_DIR]      (default: build-perf; configured and built if needed)
#
# Environment: SECONDS_RENDERED (default 10), AMSYNTH (default /usr/lib/vst/amsynth_vst.so),
# ZELK_PROGRAM (default "Accept No Substitute"). Slow (a few minutes, mostly callgrind), so it
# is not part of the tests.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-perf}
seconds=${SECONDS_RENDERED:-10}
amsynth=${AMSYNTH:-/usr/lib/vst/amsynth_vst.so}
program=${ZELK_PROGRAM:-Accept No Substitute}

command -v valgrind >/dev/null || { echo "run.sh: valgrind is not installed" >&2; exit 1; }
[ -f "$amsynth" ] || { echo "run.sh: no amsynth plug-in at $amsynth" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target zelk zelk-compare floor_bench >/dev/null

host=$build/bench/compare/zelk-compare
zelk=$build/zelk.so
# amsynth keeps its settings and banks under HOME; a scratch one leaves the user's alone.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/.local/share"

zelk_args=(--program "$program" --set "voice mode=0")
zelk_automate=(--automate "filter cutoff frequency,filter resonance")
amsynth_automate=(--automate "filter_cutoff,filter_resonance")

# run NAME PLUGIN ARGS...: sets cpu_ns, rt and ir for one synth and workload.
run() {
  local plugin=$1
  shift
  local best="" line
  # Timing: the fastest of three native runs.
  for _ in 1 2 3; do
    line=$(HOME=$scratch "$host" "$plugin" --seconds "$seconds" "$@")
    read -r frames voices cpu wall <<<"$line"
    if [ -z "$best" ] || [ "$cpu" -lt "$best" ]; then best=$cpu; bestwall=$wall; fi
  done
  cpu_ns=$(awk -v c="$best" -v f="$frames" -v v="$voices" 'BEGIN { printf "%.1f", c / (f * v) }')
  rt=$(awk -v w="$bestwall" -v f="$frames" 'BEGIN { printf "%.1f", (f / 44100) / (w * 1e-9) }')
  local out=$scratch/callgrind.out
  HOME=$scratch valgrind --tool=callgrind --toggle-collect='zelk_compare_process*' \
    --callgrind-out-file="$out" "$host" "$plugin" --seconds "$seconds" "$@" >/dev/null 2>"$scratch/vg.log"
  local total
  total=$(awk '/^(summary|totals):/ { print $2; exit }' "$out")
  ir=$(awk -v t="$total" -v f="$frames" -v v="$voices" 'BEGIN { printf "%.1f", t / (f * v) }')
}

printf '%-22s %-8s %10s %12s %12s\n' workload synth realtime "ns/v-sample" "Ir/v-sample"
declare -A zir
for workload in "1 voice" "16 voices" "16 voices automated"; do
  case $workload in
    "1 voice") wargs=(--voices 1); za=(); aa=() ;;
    "16 voices") wargs=(--voices 16); za=(); aa=() ;;
    *) wargs=(--voices 16); za=("${zelk_automate[@]}"); aa=("${amsynth_automate[@]}") ;;
  esac
  run "$zelk" "${wargs[@]}" "${zelk_args[@]}" ${za[@]+"${za[@]}"}
  z_rt=$rt z_ns=$cpu_ns z_ir=$ir
  zir[$workload]=$ir
  run "$amsynth" "${wargs[@]}" ${aa[@]+"${aa[@]}"}
  printf '%-22s %-8s %10s %12s %12s\n' "$workload" Zelk "$z_rt" "$z_ns" "$z_ir"
  printf '%-22s %-8s %10s %12s %12s\n' "" amsynth "$rt" "$cpu_ns" "$ir"
  awk -v a="$z_rt" -v b="$rt" -v c="$z_ns" -v d="$cpu_ns" -v e="$z_ir" -v f="$ir" \
    'BEGIN { printf "%-22s %-8s %10.2f %12.2f %12.2f\n", "", "ratio", a / b, c / d, e / f }'
done

# The floor: 16 voices of the arithmetic alone for 10 s (one benchmark iteration under valgrind).
blocks=861
valgrind --tool=callgrind --toggle-collect='FloorRender*' --callgrind-out-file="$scratch/floor.out" \
  "$build/bench/floor/floor_bench" --benchmark_filter=Floor16Voices \
  --benchmark_min_time=0.001 >/dev/null 2>&1 || true
floor_total=$(awk '/^(summary|totals):/ { print $2; exit }' "$scratch/floor.out")
floor_ir=$(awk -v t="$floor_total" -v b="$blocks" 'BEGIN { printf "%.1f", t / (b * 512 * 16) }')
echo
printf 'floor (16 voices)      Ir/v-sample %s   Zelk 16 voices / floor %s\n' "$floor_ir" \
  "$(awk -v z="${zir[16 voices]}" -v f="$floor_ir" 'BEGIN { printf "%.2f", z / f }')"
