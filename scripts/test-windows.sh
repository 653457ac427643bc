#!/usr/bin/env bash
# Builds the Windows DLLs (scripts/build-windows.sh) and tests them: the DLL files with objdump,
# the linked wavetables and prepared skin against each build's own computation of them, the
# lanes' exponential at the x87 precisions hosts use and the system libraries loaded only when
# needed (zelk-wintables, zelk-winskin, zelk-winlaneexp, zelk-winsystem), then
# the test host of each architecture under Wine and Xvfb (ABI checks; the editor, driven
# with posted mouse messages and saved as build-win*/editor.png and editor-75.png; skin
# resources), the bank chunk compared across the two builds, each host refusing the other
# architecture's DLL, and the audio workload rendered by both DLLs (build-win*/audio-win*.f32)
# compared with the Linux build's render by tests/windows/linux (zelk-wincompare, built in
# build-win64/linux-compare). The Linux plug-in is $ZELK_LINUX_BUILD/zelk.so, by default
# build/zelk.so as scripts/build.sh makes it. Closes with "windows: N passed, N failed,
# N skipped".
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build-windows.sh"

b32=$top/build-win32
b64=$top/build-win64
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64 WINEPREFIX=$b64/wine

work=$(mktemp -d)
xvfb=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and reports it on fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

# One private 64-bit prefix (it runs both architectures), made once per build directory.
if [ ! -f "$WINEPREFIX/.zelk-ready" ]; then
  rm -rf "$WINEPREFIX"
  wine wineboot --init >/dev/null 2>&1
  touch "$WINEPREFIX/.zelk-ready"
fi
# Without a window manager, unmanaged windows tear down at once; a crashing host prints its
# backtrace and ends instead of waiting in a dialog.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

passed=0
failed=0
skipped=0
# run NAME COMMAND...: runs one checking program and adds up its closing count line; a program
# that ends without one counts as a failure. Now and then Wine fails to start a program at all
# ("Application could not be started"), before any of our code runs: that start is tried again
# once.
run() {
  local name=$1 status=0
  shift
  echo "== $name"
  timeout 300 "$@" >"$work/out" 2>&1 || status=$?
  if grep -q 'Application could not be started' "$work/out"; then
    echo "Wine did not start the program; trying once more"
    sleep 1
    status=0
    timeout 300 "$@" >"$work/out" 2>&1 || status=$?
  fi
  cat "$work/out"
  local summary
  summary=$(grep -E '^.*: [0-9]+ passed, [0-9]+ failed' "$work/out" | tail -n1 || true)
  if [ -z "$summary" ]; then
    echo "FAIL  $name: ended with status $status and no summary"
    failed=$((failed + 1))
    return
  fi
  local p f s
  p=$(sed -E 's/.*: ([0-9]+) passed.*/\1/' <<<"$summary")
  f=$(sed -E 's/.*, ([0-9]+) failed.*/\1/' <<<"$summary")
  s=$(sed -nE 's/.*, ([0-9]+) skipped.*/\1/p' <<<"$summary")
  passed=$((passed + p))
  failed=$((failed + f))
  skipped=$((skipped + ${s:-0}))
  if [ "$status" -ne 0 ] && [ "$f" -eq 0 ]; then
    echo "FAIL  $name: exited with status $status"
    failed=$((failed + 1))
  fi
}
skip() {
  echo "skip  $1: $2"
  skipped=$((skipped + 1))
}
winpath() { printf 'Z:%s' "${1//\//\\}"; }

declare -A build=([win32]=$b32 [win64]=$b64)
declare -A product=([win32]=Zelk.dll [win64]=Zelk64.dll)
declare -A other=([win32]=win64 [win64]=win32)
rc=$top/resources/Zelk.rc

for arch in win32 win64; do
  dir=${build[$arch]}
  host=$dir/tests/windows/zelk-winhost.exe
  run "$arch test plug-in (file)" "$top/tests/windows/check-dll.sh" "$dir/ZelkTestPlug.dll" "$arch"
  run "$arch test plug-in" wine "$host" check "$(winpath "$dir/ZelkTestPlug.dll")"
  run "$arch wavetables" wine "$dir/tests/windows/zelk-wintables.exe"
  run "$arch lanes' exponential" wine "$dir/tests/windows/zelk-winlaneexp.exe"
  run "$arch prepared skin" wine "$dir/tests/windows/zelk-winskin.exe"
  run "$arch system libraries" wine "$dir/tests/windows/zelk-winsystem.exe"
  dll=$dir/${product[$arch]}
  rm -f "$dir/audio-$arch.f32"
  args=(check "$(winpath "$dll")" --shots "$(winpath "$dir")"
        --render "$(winpath "$dir/audio-$arch.f32")" --skin "$(winpath "$rc")")
  if [ "$arch" = win32 ]; then
    rm -f "$b32/bank.chunk"
    args+=(--write-chunk "$(winpath "$b32/bank.chunk")")
  elif [ -f "$b32/bank.chunk" ]; then
    args+=(--peer-chunk "$(winpath "$b32/bank.chunk")")
  fi
  run "$arch ${product[$arch]} (file)" "$top/tests/windows/check-dll.sh" "$dll" "$arch"
  run "$arch ${product[$arch]}" wine "$host" "${args[@]}"
done

# Each host refuses the other architecture's DLL.
for arch in win32 win64; do
  peer=${other[$arch]}
  target=${build[$peer]}/${product[$peer]}
  run "$arch host, $peer DLL" \
    wine "${build[$arch]}/tests/windows/zelk-winhost.exe" refuse "$(winpath "$target")"
done

# The Windows builds' renders against the Linux build's.
linux=${ZELK_LINUX_BUILD:-$top/build}
renders=()
for arch in win32 win64; do
  [ -f "${build[$arch]}/audio-$arch.f32" ] && renders+=("$arch=${build[$arch]}/audio-$arch.f32")
done
if [ ${#renders[@]} -eq 0 ]; then
  skip "audio across builds" "no Windows build rendered the workload"
elif [ ! -f "$linux/CMakeCache.txt" ]; then
  skip "audio across builds" "no Linux build in $linux (scripts/build.sh makes it)"
else
  compare=$b64/linux-compare
  if cmake --build "$linux" --target zelk -j"$(nproc)" >"$work/linux-build.log" 2>&1 &&
     cmake -S "$top/tests/windows/linux" -B "$compare" >"$work/compare-build.log" 2>&1 &&
     cmake --build "$compare" -j"$(nproc)" >>"$work/compare-build.log" 2>&1; then
    run "audio across builds" "$compare/zelk-wincompare" "$linux/zelk.so" \
      "$compare/audio-linux.f32" "${renders[@]}"
  else
    cat "$work/linux-build.log" "$work/compare-build.log" 2>/dev/null | tail -n 30
    echo "FAIL  audio across builds: zelk.so or zelk-wincompare did not build"
    failed=$((failed + 1))
  fi
fi

echo "windows: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
