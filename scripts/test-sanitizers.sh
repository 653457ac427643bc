#!/usr/bin/env bash
# Sanitizer runs, each in a build folder of its own beside build/:
#   build-asan  every unit and ABI suite under AddressSanitizer and UndefinedBehaviorSanitizer,
#               with the voice lanes as plain arrays (the x87 build's form of them)
#   build-tsan  the thread-safety test under ThreadSanitizer
#   build-fuzz  the fuzz targets (clang, libFuzzer) for a few seconds each, and their replay
# Benchmarks and the soak are left out; so are the Debian package tests, which belong to the
# plain build, and the render through a third-party plug-in, whose own leaks are not ours.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

# Line tables and -O1: quicker to build, and the stacks still name every line.
sanitizer_build=(-DZELK_TESTS=ON -DZELK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
                 "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1")

cmake -S "$top" -B "$top/build-asan" -DZELK_SANITIZE=address -DZELK_SCALAR_LANES=ON "${sanitizer_build[@]}" >/dev/null
cmake --build "$top/build-asan" -j"$jobs"
ctest --test-dir "$top/build-asan" --output-on-failure -j"$jobs" --timeout 900 \
      -E '^(install\.|DebianPackage\.|RenderTool\.RendersThroughAmsynth$)'

cmake -S "$top" -B "$top/build-tsan" -DZELK_SANITIZE=thread "${sanitizer_build[@]}" >/dev/null
cmake --build "$top/build-tsan" -j"$jobs" --target thread_safety_tests
ctest --test-dir "$top/build-tsan" --output-on-failure --timeout 900 -R '^ThreadSafety\.'

CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -DZELK_SANITIZE=fuzz "${sanitizer_build[@]}" >/dev/null
cmake --build "$top/build-fuzz" -j"$jobs" --target fuzz_seeds fuzz_chunk fuzz_hostcalls fuzz_midifile fuzz_replay_tests
ctest --test-dir "$top/build-fuzz" --output-on-failure -j"$jobs" --timeout 900 -R '^(fuzz\.|FuzzReplay\.)'
