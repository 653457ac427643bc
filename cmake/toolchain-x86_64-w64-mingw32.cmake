# 64-bit Windows (Zelk64.dll): the compiler's default code generation.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(ZELK_MINGW_TRIPLE x86_64-w64-mingw32)
set(ZELK_MINGW_ARCH_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
