#!/usr/bin/env bash
# Two or more 32-bit Windows builds of the plug-in side by side under Wine: each renders 16 voices
# for 10 s at 44.1 kHz in turns of eight blocks, in one process, so that all of them meet the
# same load on a shared machine; prints each one's realtime factor and its time relative to the
# first. Use it to compare a change with the code before it.
#
#   bench/compare/versus-wine.sh BEFORE.dll AFTER.dll [MORE.dll...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -ge 2 ] || { echo "usage: versus-wine.sh BEFORE.dll AFTER.dll [MORE.dll...]" >&2; exit 2; }
command -v wine >/dev/null || { echo "versus-wine.sh: wine is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export WINEDEBUG=-all
i686-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -static -I"$root" "$here/WinRealtime.cpp" \
  -o "$out/versus.exe"
# Windows loads a module once per name, so each build is copied under a name of its own.
dlls=()
n=0
for dll in "$@"; do
  [ -f "$dll" ] || { echo "versus-wine.sh: no $dll" >&2; exit 1; }
  n=$((n + 1))
  cp "$dll" "$out/build$n.dll"
  dlls+=("$(winepath -w "$out/build$n.dll")")
done
wine "$out/versus.exe" "${dlls[@]}" | sed "s|^.*build\([0-9]*\)\.dll:|build \1:|"
n=0
for dll in "$@"; do n=$((n + 1)); echo "build $n = $dll"; done
