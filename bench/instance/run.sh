#!/usr/bin/env bash
# Opening Zelk beside amsynth: each run a fresh process per plug-in, in turns on one core, so
# both meet the same load. Prints the median over the runs of the first instance's time (the
# library's loading included), the second instance's time, the resident memory the first
# instance adds and that each further one adds, and Zelk's ratio to amsynth for each.
#
#   bench/instance/run.sh [BUILD_DIR]     (default: build-perf; configured and built if needed)
#
# Environment: RUNS (default 9), CORE (default 2), AMSYNTH (default /usr/lib/vst/amsynth_vst.so).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-perf}
runs=${RUNS:-9}
core=${CORE:-2}
amsynth=${AMSYNTH:-/usr/lib/vst/amsynth_vst.so}

[ -f "$amsynth" ] || { echo "run.sh: no amsynth plug-in at $amsynth" >&2; exit 1; }
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target zelk zelk-startup-cost >/dev/null

host=$build/bench/instance/zelk-startup-cost
# amsynth keeps its settings and banks under HOME; a scratch one leaves the user's alone.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/.local/share"

for _ in $(seq "$runs"); do
  HOME=$scratch taskset -c "$core" "$host" "$build/zelk.so" >>"$scratch/zelk"
  HOME=$scratch taskset -c "$core" "$host" "$amsynth" >>"$scratch/amsynth"
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v c="$2" '{ print $c }' "$scratch/$1" | median; }

printf '%-28s %10s %10s %8s\n' "median of $runs runs" Zelk amsynth ratio
for row in "1:first instance (ms)" "2:second instance (ms)" "3:first instance (RSS KB)" "4:each further (RSS KB)"; do
  c=${row%%:*}
  z=$(column zelk "$c")
  a=$(column amsynth "$c")
  printf '%-28s %10s %10s %8s\n' "${row#*:}" "$z" "$a" "$(awk -v z="$z" -v a="$a" 'BEGIN { printf "%.2f", z / a }')"
done
