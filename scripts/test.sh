#!/usr/bin/env bash
# Builds everything and runs every test suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" -DZELK_TESTS=ON -DZELK_BENCH=ON
ctest --test-dir "$top/build" --output-on-failure -j"$(nproc)" --timeout 600
# The Windows DLLs, cross-built and tested under Wine.
"$top/scripts/test-windows.sh"
