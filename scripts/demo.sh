#!/usr/bin/env bash
# Builds the plug-in (build/zelk.so).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" -DZELK_TESTS=OFF -DZELK_BENCH=OFF
echo "plug-in: $top/build/zelk.so"
