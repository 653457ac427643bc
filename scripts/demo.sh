#!/usr/bin/env bash
# Builds the plug-in (build/zelk.so) and zelk-render, then renders the built-in demo phrase
# through Zelk's start-up sound to demo.wav in the current folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" -DZELK_TESTS=OFF -DZELK_BENCH=OFF
echo "plug-in: $top/build/zelk.so"
if [ -e "$top/build/zelk.so" ]; then
  "$top/build/zelk-render" -o demo.wav
  echo "demo: $PWD/demo.wav"
fi
