# PNG decoding for the Windows builds. zlib is Debian's mingw-w64 build (linked from its static
# archive); libpng has no mingw package, so Debian's own libpng source package is fetched once
# into the build directory and compiled here as a static library. Both are then what
# find_package(ZLIB) and find_package(PNG) report, so the subsystems link ZLIB::ZLIB and
# PNG::PNG exactly as they do on Linux.

find_library(ZELK_MINGW_ZLIB NAMES libz.a)
find_path(ZELK_MINGW_ZLIB_INCLUDE zlib.h)
if(NOT ZELK_MINGW_ZLIB OR NOT ZELK_MINGW_ZLIB_INCLUDE)
  message(FATAL_ERROR "zlib for ${ZELK_MINGW_TRIPLE} is missing: install libz-mingw-w64-dev")
endif()
add_library(ZLIB::ZLIB STATIC IMPORTED GLOBAL)
set_target_properties(ZLIB::ZLIB PROPERTIES
  IMPORTED_LOCATION ${ZELK_MINGW_ZLIB}
  INTERFACE_INCLUDE_DIRECTORIES ${ZELK_MINGW_ZLIB_INCLUDE})
file(STRINGS ${ZELK_MINGW_ZLIB_INCLUDE}/zlib.h zelk_zlib_version REGEX "^#define ZLIB_VERSION \"")
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" ZELK_ZLIB_VERSION "${zelk_zlib_version}")

# An unpacked libpng source tree may be given; otherwise the Debian source package is fetched
# into the build directory, once.
set(ZELK_LIBPNG_SOURCE_DIR "" CACHE PATH "Unpacked libpng source tree (empty: fetch Debian's)")
set(zelk_png_src ${ZELK_LIBPNG_SOURCE_DIR})
if(NOT zelk_png_src)
  set(zelk_png_cache ${CMAKE_BINARY_DIR}/_deps/libpng)
  set(zelk_png_src ${zelk_png_cache}/src)
  if(NOT EXISTS ${zelk_png_src}/png.h)
    message(STATUS "Fetching Debian's libpng source into ${zelk_png_cache}")
    execute_process(
      COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/fetch-debian-source.sh libpng1.6 ${zelk_png_cache}
      RESULT_VARIABLE zelk_png_fetch)
    if(NOT zelk_png_fetch EQUAL 0)
      message(FATAL_ERROR "Could not fetch the libpng source package (see the messages above)")
    endif()
  endif()
endif()
if(NOT EXISTS ${zelk_png_src}/png.h OR NOT EXISTS ${zelk_png_src}/scripts/pnglibconf.h.prebuilt)
  message(FATAL_ERROR "${zelk_png_src} is not a libpng source tree")
endif()
file(STRINGS ${zelk_png_src}/png.h zelk_png_version REGEX "^#define PNG_LIBPNG_VER_STRING \"")
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" ZELK_PNG_VERSION "${zelk_png_version}")

# The release's default configuration: no processor-specific filter code.
set(zelk_png_conf ${CMAKE_BINARY_DIR}/_deps/libpng-conf)
configure_file(${zelk_png_src}/scripts/pnglibconf.h.prebuilt ${zelk_png_conf}/pnglibconf.h COPYONLY)
set(zelk_png_sources)
foreach(unit png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset
             pngtrans pngwio pngwrite pngwtran pngwutil)
  list(APPEND zelk_png_sources ${zelk_png_src}/${unit}.c)
endforeach()
add_library(zelk_png STATIC ${zelk_png_sources})
target_include_directories(zelk_png SYSTEM PUBLIC ${zelk_png_src} ${zelk_png_conf})
target_link_libraries(zelk_png PUBLIC ZLIB::ZLIB)
# Third-party code: its warnings are not ours to keep clean.
target_compile_options(zelk_png PRIVATE -w)
add_library(PNG::PNG ALIAS zelk_png)

# find_package(ZLIB) and find_package(PNG) in any subsystem find the two libraries above.
foreach(zelk_pkg zlib png)
  string(TOUPPER ${zelk_pkg} zelk_name)
  set(zelk_version ${ZELK_${zelk_name}_VERSION})
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${zelk_pkg}-config.cmake
    "set(${zelk_name}_FOUND TRUE)\n"
    "set(${zelk_name}_VERSION ${zelk_version})\n"
    "set(${zelk_name}_VERSION_STRING ${zelk_version})\n"
    "set(${zelk_name}_LIBRARIES ${zelk_name}::${zelk_name})\n"
    "set(${zelk_name}_LIBRARY ${zelk_name}::${zelk_name})\n"
    "get_target_property(${zelk_name}_INCLUDE_DIRS ${zelk_name}::${zelk_name}\n"
    "  INTERFACE_INCLUDE_DIRECTORIES)\n"
    "set(${zelk_name}_INCLUDE_DIR \${${zelk_name}_INCLUDE_DIRS})\n")
  include(CMakePackageConfigHelpers)
  write_basic_package_version_file(
    ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${zelk_pkg}-config-version.cmake VERSION ${zelk_version} COMPATIBILITY SameMajorVersion)
endforeach()
