#!/usr/bin/env bash
# The 32-bit (x87) and 64-bit Windows builds under Wine: realtime factor with 16 voices held
# for 10 s at 44.1 kHz in 512-frame blocks.
#
#   bench/compare/run-wine.sh WIN32_BUILD_DIR [WIN64_BUILD_DIR]
#   ROUNDS=N bench/compare/run-wine.sh WIN32_BUILD_DIR WIN64_BUILD_DIR
#   bench/compare/run-wine.sh --versus BEFORE.dll AFTER.dll [MORE.dll...]
#
# The build folders are those of scripts/build-windows.sh (Zelk.dll, Zelk64.dll). With
# --versus, two or more 32-bit builds render in turns of eight blocks in one process, so that
# all of them meet the same load on a shared machine; each one's realtime factor and its time
# relative to the first are printed. Use it to compare a change with the code before it.
# Given both build folders, the two DLLs render at once in two processes (a 32-bit and a 64-bit
# DLL cannot share one) that hand the turn to each other every eight blocks, on the core the
# script runs on, so both meet the same load; ROUNDS (default 1) such runs, each printing both
# realtime factors and their ratio, then the best factor of each, its ratio, and the median of
# the rounds' ratios.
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

check() { [ -f "$1" ] || { echo "run-wine.sh: no $1" >&2; exit 1; }; }
check "$1/Zelk.dll"
build i686-w64-mingw32-g++ win32
if [ $# -ge 2 ]; then
  check "$2/Zelk64.dll"
  build x86_64-w64-mingw32-g++ win64
fi
rounds=${ROUNDS:-1}
if [ $# -lt 2 ]; then
  for _ in $(seq "$rounds"); do
    echo "win32: $(wine "$out/win32.exe" "$(winepath -w "$1/Zelk.dll")")"
  done
  exit 0
fi
dll32=$(winepath -w "$1/Zelk.dll")
dll64=$(winepath -w "$2/Zelk64.dll")
for round in $(seq "$rounds"); do
  name=zelk-turns-$$-$round
  wine "$out/win64.exe" --turns "$name" second "$dll64" >"$out/win64.txt" &
  partner=$!
  status=0
  wine "$out/win32.exe" --turns "$name" first "$dll32" >"$out/win32.txt" || status=$?
  wait "$partner" || status=$?
  [ "$status" -eq 0 ] || { echo "run-wine.sh: round $round broke off" >&2; exit 1; }
  r32=$(sed -n 's/^realtime //p' "$out/win32.txt")
  r64=$(sed -n 's/^realtime //p' "$out/win64.txt")
  awk -v a="$r32" -v b="$r64" 'BEGIN { printf "win32: realtime %.1f   win64: realtime %.1f   win32/win64 %.2f\n", a, b, a / b }'
  echo "$r32 $r64" >>"$out/rounds"
done
median=$(awk '{ print $1 / $2 }' "$out/rounds" | sort -g |
  awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
awk -v n="$rounds" -v m="$median" '{ if ($1 > a) a = $1; if ($2 > b) b = $2 }
  END { printf "best of %d: win32 %.1f, win64 %.1f, win32/win64 %.2f; median of the rounds %.2f\n", n, a, b, a / b, m }' "$out/rounds"
