#!/usr/bin/env bash
# Opening the Windows DLLs under Wine: the 32-bit (x87) and the 64-bit DLL in turns on one core,
# each run a fresh process (zelk-winstartup.exe, bench/instance/WinStartupCost.cpp), so both
# meet the same load. Prints the median over the runs of the first instance's time (the
# library's loading included) in a bare process and in one that has started its windowing
# first (user32, gdi32, a device context, as every host with a window has), the second
# instance's time, and the resident memory (working set) the first instance adds and that
# each further one adds, beside the goal.
#
#   bench/instance/run-wine.sh WIN32_BUILD_DIR WIN64_BUILD_DIR
#
# The build folders are those of scripts/build-windows.sh (Zelk.dll, Zelk64.dll).
# Environment: RUNS (default 9), CORE (default 2). Wine runs in a prefix of its own
# (WIN64_BUILD_DIR/wine-startup, made once), whose server this script starts on CORE and ends,
# after one run that is not counted: what is timed is the plug-in's start, not Wine's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -eq 2 ] || { echo "usage: run-wine.sh WIN32_BUILD_DIR WIN64_BUILD_DIR" >&2; exit 2; }
command -v wine >/dev/null || { echo "run-wine.sh: wine is not installed" >&2; exit 1; }
runs=${RUNS:-9}
core=${CORE:-2}
for dir in "$1" "$2"; do
  [ -d "$dir" ] || { echo "run-wine.sh: no build folder $dir" >&2; exit 1; }
done
# Wine wants its prefix as an absolute path.
win32=$(cd "$1" && pwd)
win64=$(cd "$2" && pwd)
declare -A dll=([win32]=$win32/Zelk.dll [win64]=$win64/Zelk64.dll)
declare -A compiler=([win32]=i686-w64-mingw32-g++ [win64]=x86_64-w64-mingw32-g++)
for arch in win32 win64; do
  [ -f "${dll[$arch]}" ] || { echo "run-wine.sh: no ${dll[$arch]}" >&2; exit 1; }
done

out=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT
for arch in win32 win64; do
  "${compiler[$arch]}" -std=c++20 -O2 -Wall -Wextra -static -I"$root" \
    "$here/WinStartupCost.cpp" -o "$out/$arch.exe" -lpsapi
done

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
export WINEPREFIX=$win64/wine-startup
if [ ! -f "$WINEPREFIX/.zelk-ready" ]; then
  rm -rf "$WINEPREFIX"
  wine wineboot --init >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.zelk-ready"
fi
taskset -c "$core" wineserver -f -p &
server=$!

host() { # ARCH [--windowed]: one run, one line of figures
  local arch=$1
  shift
  # Wine's console ends the line with a carriage return too.
  taskset -c "$core" wine "$out/$arch.exe" "$(winepath -w "${dll[$arch]}")" "$@" | tr -d '\r'
}
host win64 >/dev/null
for _ in $(seq "$runs"); do
  for arch in win32 win64; do
    host "$arch" >>"$out/$arch-bare"
    host "$arch" --windowed >>"$out/$arch-windowed"
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { awk -v c="$2" '{ print $c }' "$out/$1" | median; }

printf '%-44s %14s %12s %8s\n' "median of $runs runs" "Zelk.dll x87" Zelk64.dll goal
for row in "bare:1:first instance, bare process (ms):<= 30" \
           "windowed:1:first instance, host with windows (ms):<= 30" \
           "windowed:2:second instance (ms):<= 1" \
           "bare:3:first instance, bare process (KB):" \
           "windowed:3:first instance, host with windows (KB):" \
           "windowed:4:each further instance (KB):<= 1024"; do
  IFS=: read -r mode c label goal <<<"$row"
  printf '%-44s %14s %12s%s\n' "$label" "$(column "win32-$mode" "$c")" \
    "$(column "win64-$mode" "$c")" "${goal:+$(printf ' %8s' "$goal")}"
done
