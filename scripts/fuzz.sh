#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 300) each, in build-fuzz (clang, libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer). Inputs that fail land in
# build-fuzz/tests/fuzz/crashes/; a fixed one belongs in tests/fuzz/regressions/<target>/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS]  (seconds per target, a whole number)" >&2
  exit 2
fi
"$top/scripts/install-deps.sh"
build="$top/build-fuzz"
# The same configuration as scripts/test-sanitizers.sh, so neither rebuilds the other's work.
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DZELK_SANITIZE=fuzz -DZELK_TESTS=ON -DZELK_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_seeds fuzz_chunk fuzz_hostcalls fuzz_midifile
fuzz="$build/tests/fuzz"
"$fuzz/fuzz_seeds" "$fuzz/corpus/seeds"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for target in chunk hostcalls midifile; do
  mkdir -p "$fuzz/corpus/work/$target" "$fuzz/crashes"
  max_len=16384
  [ "$target" = chunk ] && max_len=65536
  echo "fuzzing $target for $seconds s"
  "$fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$fuzz/crashes/$target-" \
    "$fuzz/corpus/work/$target" "$fuzz/corpus/seeds/$target" || status=1
done
exit $status
