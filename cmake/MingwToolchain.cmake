# The part both mingw-w64 toolchain files share; they set ZELK_MINGW_TRIPLE and
# ZELK_MINGW_ARCH_FLAGS first.
set(CMAKE_SYSTEM_NAME Windows)

# The win32-thread compilers: their runtime needs no pthread DLL, and the plug-in's locks are
# critical sections anyway.
find_program(CMAKE_C_COMPILER
  NAMES ${ZELK_MINGW_TRIPLE}-gcc-win32 ${ZELK_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER
  NAMES ${ZELK_MINGW_TRIPLE}-g++-win32 ${ZELK_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${ZELK_MINGW_TRIPLE}-windres REQUIRED)

# Headers and libraries come from the cross sysroot only, never from the Linux system.
set(CMAKE_FIND_ROOT_PATH /usr/${ZELK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_C_FLAGS_INIT "${ZELK_MINGW_ARCH_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${ZELK_MINGW_ARCH_FLAGS}")

# The runtime is linked in, so the DLLs and test programs need nothing but system DLLs.
set(ZELK_MINGW_STATIC_RUNTIME "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${ZELK_MINGW_STATIC_RUNTIME}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${ZELK_MINGW_STATIC_RUNTIME}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ZELK_MINGW_STATIC_RUNTIME}")
