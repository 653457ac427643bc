# 32-bit Windows (Zelk.dll): x87 floating point only, no SSE of any level, so the plug-in runs on
# every x86 processor a 32-bit host may be on.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(ZELK_MINGW_TRIPLE i686-w64-mingw32)
set(ZELK_MINGW_ARCH_FLAGS "-march=i686 -mfpmath=387 -mno-sse -mno-sse2")
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
