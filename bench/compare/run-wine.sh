#!/usr/bin/env bash
# The 32-bit (x87) and 64-bit Windows builds under Wine: realtime factor with 16 voices held
# for 10 s at 44.1 kHz in 512-frame blocks.
#
#   bench/compare/run-wine.sh WIN32_BUILD_DIR [WIN64_BUILD_DIR]
#   bench/compare/run-wine.sh --versus BEFORE.dll AFTER.dll [MORE.dll...]
#
# The build folders are those of scripts/build-windows.sh (Zelk.dll, Zelk64.dll). With
# --versus, two or more 32-bit builds render in turns of eight blocks in one process, so that
# all of them meet the same load on a shared machine; each one's realtime factor and its time
# relative to the first are printed. Use it to compare a change with the code before it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
usage="usage: run-wine.sh WIN32_BUILD_DIR [WIN64_BUILD_DIR] | --versus BEFORE.dll AFTER.dll..."
[ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
command -v wine >/dev/null || { echo "run-wine.sh: wine is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export WINEDEBUG=-all
build() {
  "$1" -std=c++20 -O2 -Wall -Wextra -static -I"$root" "$here/WinRealtime.cpp" -o "$out/$2.exe"
}

if [ "$1" = --versus ]; then
  shift
  [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
  build i686-w64-mingw32-g++ versus
  # Windows loads a module once per name, so each build is copied under a name of its own.
  dlls=()
  n=0
  for dll in "$@"; do
    [ -f "$dll" ] || { echo "run-wine.sh: no $dll" >&2; exit 1; }
    n=$((n + 1))
    cp "$dll" "$out/build$n.dll"
    dlls+=("$(winepath -w "$out/build$n.dll")")
  done
  wine "$out/versus.exe" "${dlls[@]}" | sed "s|^.*build\([0-9]*\)\.dll:|build \1:|"
  n=0
  for dll in "$@"; do
    n=$((n + 1))
    echo "build $n = $dll"
  done
  exit 0
fi

run() {
  local compiler=$1 dll=$2 name=$3
  [ -f "$dll" ] || { echo "run-wine.sh: no $dll" >&2; exit 1; }
  build "$compiler" "$name"
  printf '%s: ' "$name"
  wine "$out/$name.exe" "$(winepath -w "$dll")"
}
run i686-w64-mingw32-g++ "$1/Zelk.dll" win32
[ $# -lt 2 ] || run x86_64-w64-mingw32-g++ "$2/Zelk64.dll" win64
