# Windows builds of the plug-in: Zelk.dll for 32-bit hosts and Zelk64.dll for 64-bit hosts, from
# the same source, cross-compiled with the toolchain files beside this file. Included by the
# top-level CMakeLists.txt before the subsystems; zelk_windows_targets() runs after them.

include(${CMAKE_CURRENT_LIST_DIR}/ZelkLibpng.cmake)
enable_language(RC)

option(ZELK_WINDOWS_TESTS "Build the Windows test host and test plug-in (run under Wine)" ON)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(ZELK_DLL_NAME Zelk64)
else()
  set(ZELK_DLL_NAME Zelk)
endif()

# zelk_windows_dll(TARGET NAME): the shared-library TARGET becomes NAME.dll at the top of the build
# directory, exporting VSTPluginMain and main (undecorated) and nothing else. Its sections lie
# in the file at page boundaries, so a loader can map their pages as they are read (Wine reads
# a DLL of smaller file alignment in whole: 20 ms and 33 MB more for the first instance).
function(zelk_windows_dll target name)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/plug/zelk.def)
  target_link_options(${target} PRIVATE -Wl,--file-alignment,4096)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    PREFIX ""
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# zelk_windows_skin(TARGET): compiles resources/Zelk.rc into TARGET, so every skin image is a
# module resource of type "PNG"; the images named in it are dependencies of the compiled script.
function(zelk_windows_skin target)
  set(rc ${PROJECT_SOURCE_DIR}/resources/Zelk.rc)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rc})
  file(STRINGS ${rc} entries REGEX "^[ \t]*[0-9]+[ \t]+PNG[ \t]+\"")
  set(images)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" image "${entry}")
    list(APPEND images ${PROJECT_SOURCE_DIR}/resources/${image})
  endforeach()
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
    INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/resources
    OBJECT_DEPENDS "${images}")
endfunction()

function(zelk_windows_targets)
  # The module handle recorded at load time: where the skin resources are found.
  target_sources(zelk_plug PRIVATE ${PROJECT_SOURCE_DIR}/plug/DllMain.cpp)
  zelk_windows_dll(zelk ${ZELK_DLL_NAME})
  zelk_windows_skin(zelk)
  if(ZELK_WINDOWS_TESTS)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${CMAKE_BINARY_DIR}/tests/windows)
  endif()
endfunction()
