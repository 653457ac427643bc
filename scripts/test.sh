#!/usr/bin/env bash
# Builds everything and runs every test suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" -DZELK_TESTS=ON -DZELK_BENCH=ON
ctest --test-dir "$top/build" --output-on-failure -j"$(nproc)" --timeout 600
# The suites again under AddressSanitizer and UndefinedBehaviorSanitizer, the thread-safety
# test under ThreadSanitizer, and a short run of every fuzz target.
"$top/scripts/test-sanitizers.sh"
# The Windows DLLs, cross-built and tested under Wine.
"$top/scripts/test-windows.sh"
