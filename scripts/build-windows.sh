#!/usr/bin/env bash
# Builds the Windows plug-in DLLs from the same source: build-win32/Zelk.dll (32-bit, x87 maths
# only) and build-win64/Zelk64.dll, each with its test host; installs the cross toolchain and
# Wine first when they are missing. Extra arguments go to both cmake configure steps.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"

# Wine's 32-bit half is an i386 package, so that architecture is enabled first.
if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  dpkg --print-foreign-architectures | grep -qx i386 || "${sudo_cmd[@]}" dpkg --add-architecture i386
  echo "installing: wine32:i386"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends wine32:i386
fi

# The generators run on this machine: a native build of zelk-wavetables computes the tables and
# one of zelk-prepare-skin prepares the skin the DLLs link in (the DLLs' own arithmetic gives the
# same bits; zelk-wintables.exe and zelk-winskin.exe check it).
tools=$top/build-host-tools
cmake -S "$top" -B "$tools" -DZELK_TESTS=OFF -DZELK_BENCH=OFF >/dev/null
cmake --build "$tools" -j"$(nproc)" --target zelk-wavetables zelk-prepare-skin

for config in win32:i686-w64-mingw32 win64:x86_64-w64-mingw32; do
  build=$top/build-${config%%:*}
  # The toolchain is fixed when the build directory is made.
  toolchain=()
  [ -f "$build/CMakeCache.txt" ] ||
    toolchain=(-DCMAKE_TOOLCHAIN_FILE="$top/cmake/toolchain-${config#*:}.cmake")
  cmake -S "$top" -B "$build" "${toolchain[@]}" -DZELK_TESTS=OFF -DZELK_BENCH=OFF \
    -DZELK_HOST_WAVETABLES="$tools/tools/wavetables/zelk-wavetables" \
    -DZELK_HOST_PREPARE_SKIN="$tools/tools/prepare-skin/zelk-prepare-skin" "$@" >/dev/null
  cmake --build "$build" -j"$(nproc)"
done
