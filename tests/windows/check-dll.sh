#!/usr/bin/env bash
# check-dll.sh DLL win32|win64: what the DLL file itself must be, read with the cross objdump:
# the architecture, exports VSTPluginMain and main (one function) and nothing else, imports
# from system DLLs only (the runtime is linked in) and none that only dialogs need, sections
# page-aligned in the file, and for win32 no SSE instruction at all.
# One line per check, then "<arch> <file> (file): N passed, N failed".
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 DLL win32|win64" >&2; exit 2; }
dll=$1
arch=$2
case $arch in
  win32) triple=i686-w64-mingw32; format=pei-i386 ;;
  win64) triple=x86_64-w64-mingw32; format=pei-x86-64 ;;
  *) echo "$0: unknown architecture $arch" >&2; exit 2 ;;
esac
objdump=$triple-objdump
command -v "$objdump" >/dev/null || { echo "$0: $objdump is missing (install binutils-mingw-w64)" >&2; exit 1; }
[ -f "$dll" ] || { echo "$0: $dll does not exist" >&2; exit 1; }

passed=0
failed=0
check() {  # check NAME OK [DETAIL]
  if [ "$2" = 1 ]; then
    passed=$((passed + 1)); echo "ok    dll: $1"
  else
    failed=$((failed + 1)); echo "FAIL  dll: $1${3:+: $3}"
  fi
}

headers=$("$objdump" -p "$dll")
"$objdump" -f "$dll" | grep -q "file format $format$" && ok=1 || ok=0
check "$format image" $ok

exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" |
          sed -n 's/^\s*\[ *[0-9]*\] *//p' | sort | tr '\n' ' ')
[ "$exports" = "VSTPluginMain main " ] && ok=1 || ok=0
check "exports exactly VSTPluginMain and main" $ok "exports: $exports"
addresses=$(sed -n 's/^\s*\[ *[0-9]*\] +base\[ *[0-9]*\] *\([0-9a-f]*\) Export RVA$/\1/p' \
              <<<"$headers" | sort -u | wc -l)
[ "$addresses" = 1 ] && ok=1 || ok=0
check "main and VSTPluginMain are the same function" $ok "$addresses addresses"

system_dlls=(kernel32.dll user32.dll gdi32.dll msvcrt.dll shell32.dll comdlg32.dll wininet.dll
             advapi32.dll ole32.dll oleaut32.dll comctl32.dll msimg32.dll shlwapi.dll winmm.dll)
foreign=
for name in $(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z'); do
  [[ " ${system_dlls[*]} " == *" $name "* ]] || foreign="$foreign $name"
done
[ -z "$foreign" ] && ok=1 || ok=0
check "imports system DLLs only" $ok "also imports$foreign"

# What only the editor's dialogs and documents need is loaded then (SystemFunctions), not with
# the DLL: under Wine these three cost a process that has not loaded them 27 ms at start-up.
late=
for name in $(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z'); do
  case $name in comdlg32.dll | shell32.dll | wininet.dll) late="$late $name" ;; esac
done
[ -z "$late" ] && ok=1 || ok=0
check "imports no dialog, shell or network library" $ok "imports$late"

alignment=$(sed -n 's/^FileAlignment\s*//p' <<<"$headers")
[ "$((16#$alignment))" -eq 4096 ] && ok=1 || ok=0
check "sections page-aligned in the file (mapped in place)" $ok "file alignment 0x$alignment"

if [ "$arch" = win32 ]; then
  sse=$("$objdump" -d --no-show-raw-insn "$dll" | grep -E '%[xy]mm[0-9]' || true)
  [ -z "$sse" ] && ok=1 || ok=0
  first=$(head -n1 <<<"$sse" | sed 's/^\s*//')
  check "no SSE instruction (x87 only)" $ok "$(grep -c . <<<"$sse") instructions, first: $first"
fi

echo "$arch $(basename "$dll") (file): $passed passed, $failed failed"
[ "$failed" -eq 0 ]
