#!/usr/bin/env bash
# The 32-bit (x87) and 64-bit Windows builds under Wine: realtime factor with 16 voices held
# for 10 s at 44.1 kHz in 512-frame blocks.
#
#   bench/compare/run-wine.sh WIN32_BUILD_DIR [WIN64_BUILD_DIR]
#
# The build folders are those of scripts/build-windows.sh (Zelk.dll, Zelk64.dll).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: run-wine.sh WIN32_BUILD_DIR [WIN64_BUILD_DIR]" >&2; exit 2; }
command -v wine >/dev/null || { echo "run-wine.sh: wine is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export WINEDEBUG=-all
run() {
  local compiler=$1 dll=$2 name=$3
  [ -f "$dll" ] || { echo "run-wine.sh: no $dll" >&2; exit 1; }
  "$compiler" -std=c++20 -O2 -Wall -Wextra -static -I"$root" "$here/WinRealtime.cpp" -o "$out/$name.exe"
  printf '%s: ' "$name"
  wine "$out/$name.exe" "$(winepath -w "$dll")"
}
run i686-w64-mingw32-g++ "$1/Zelk.dll" win32
[ $# -lt 2 ] || run x86_64-w64-mingw32-g++ "$2/Zelk64.dll" win64
