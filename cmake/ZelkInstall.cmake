# Installation, the manual and the Debian package. Included by the top-level CMakeLists.txt after
# the subsystems.
#
# Linux: `cmake --install <build>` installs for the user who built it (prefix ~/.local): zelk.so
# and Zelk_manual.pdf into ~/.vst, zelk-render into ~/.local/bin. With another prefix, given when
# configuring or as `--prefix` when installing (for example /usr, which the Debian package uses),
# the plug-in and its manual go to <prefix>/lib/vst and zelk-render to <prefix>/bin. The LV2
# bundle zelk.lv2 goes to ~/.lv2, or with another prefix to <prefix>/lib/lv2.
# ZELK_VST_DIR names another folder for the plug-in.
#
# Windows configurations: the DLL and the manual go to <build>/vst, ready to copy into a host's
# VST folder.

set(ZELK_MANUAL_NAME Zelk_manual.pdf)
set(ZELK_MANUAL_COMMITTED ${PROJECT_SOURCE_DIR}/docs/manual/${ZELK_MANUAL_NAME})

if(WIN32)
  if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
    set(CMAKE_INSTALL_PREFIX ${PROJECT_BINARY_DIR}/vst CACHE PATH "Install prefix" FORCE)
  endif()
  # The tools that make the manual run on Linux; the cross builds ship the committed one.
  install(TARGETS zelk RUNTIME DESTINATION .)
  install(FILES ${ZELK_MANUAL_COMMITTED} DESTINATION .)
  return()
endif()

include(GNUInstallDirs)

set(ZELK_USER_PREFIX "$ENV{HOME}/.local")
set(ZELK_USER_VST_DIR "$ENV{HOME}/.vst")
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX ${ZELK_USER_PREFIX} CACHE PATH "Install prefix" FORCE)
endif()
set(ZELK_VST_DIR "" CACHE STRING
    "Folder for zelk.so and its manual, absolute or relative to the install prefix; empty: ~/.vst with the prefix ~/.local, else <prefix>/lib/vst")

# The manual, converted from docs/manual by tools/manual, lands beside zelk.so in the build
# directory, where the editor's manual link finds it during development too.
set(ZELK_MANUAL_PDF ${PROJECT_BINARY_DIR}/${ZELK_MANUAL_NAME})
add_subdirectory(${PROJECT_SOURCE_DIR}/tools/manual ${PROJECT_BINARY_DIR}/tools/manual)

install(TARGETS zelk-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The standalone program with its desktop entry and icon (~/.local/share with the user prefix).
install(TARGETS zelk-standalone RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/standalone/zelk.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/zelk.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# The plug-in's folder is chosen when installing, from the prefix in force then, so that
# `--prefix` and the package's /usr move it too.
install(CODE "set(zelk_vst_dir [[${ZELK_VST_DIR}]])
set(zelk_user_prefix [[${ZELK_USER_PREFIX}]])
set(zelk_user_vst_dir [[${ZELK_USER_VST_DIR}]])
set(zelk_plugin [[$<TARGET_FILE:zelk>]])
set(zelk_manual [[${ZELK_MANUAL_PDF}]])
set(zelk_strip [[${CMAKE_STRIP}]])")
install(CODE [[
if(zelk_vst_dir STREQUAL "")
  if(CMAKE_INSTALL_PREFIX STREQUAL zelk_user_prefix)
    set(zelk_vst_dir "${zelk_user_vst_dir}")
  else()
    set(zelk_vst_dir lib/vst)
  endif()
endif()
if(NOT IS_ABSOLUTE "${zelk_vst_dir}")
  set(zelk_vst_dir "${CMAKE_INSTALL_PREFIX}/${zelk_vst_dir}")
endif()
file(INSTALL DESTINATION "${zelk_vst_dir}" TYPE SHARED_LIBRARY FILES "${zelk_plugin}")
get_filename_component(zelk_name "${zelk_plugin}" NAME)
if(CMAKE_INSTALL_DO_STRIP AND zelk_strip)
  execute_process(COMMAND "${zelk_strip}" "$ENV{DESTDIR}${zelk_vst_dir}/${zelk_name}")
endif()
file(INSTALL DESTINATION "${zelk_vst_dir}" TYPE FILE FILES "${zelk_manual}")
]])

# The LV2 bundle: ~/.lv2/zelk.lv2 with the prefix ~/.local, else <prefix>/lib/lv2/zelk.lv2, also
# chosen when installing.
install(CODE "set(zelk_user_prefix [[${ZELK_USER_PREFIX}]])
set(zelk_lv2_bundle [[${ZELK_LV2_BUNDLE}]])
set(zelk_strip [[${CMAKE_STRIP}]])")
install(CODE [[
if(CMAKE_INSTALL_PREFIX STREQUAL zelk_user_prefix)
  set(zelk_lv2_dir "$ENV{HOME}/.lv2/zelk.lv2")
else()
  set(zelk_lv2_dir "${CMAKE_INSTALL_PREFIX}/lib/lv2/zelk.lv2")
endif()
file(GLOB zelk_lv2_libraries "${zelk_lv2_bundle}/*.so")
file(GLOB zelk_lv2_files "${zelk_lv2_bundle}/*.ttl" "${zelk_lv2_bundle}/*.pdf")
file(INSTALL DESTINATION "${zelk_lv2_dir}" TYPE SHARED_LIBRARY FILES ${zelk_lv2_libraries})
file(INSTALL DESTINATION "${zelk_lv2_dir}" TYPE FILE FILES ${zelk_lv2_files})
if(CMAKE_INSTALL_DO_STRIP AND zelk_strip)
  foreach(library IN LISTS zelk_lv2_libraries)
    get_filename_component(name "${library}" NAME)
    execute_process(COMMAND "${zelk_strip}" "$ENV{DESTDIR}${zelk_lv2_dir}/${name}")
  endforeach()
endif()
]])

# `cpack -G DEB` in the build directory: zelk_<version>_<arch>.deb with the plug-in and its
# manual in /usr/lib/vst, the LV2 bundle in /usr/lib/lv2, zelk-render and the standalone zelk in
# /usr/bin with zelk's desktop entry and icon.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelk)
set(CPACK_PACKAGE_VENDOR Varno)
set(CPACK_PACKAGE_CONTACT Varno)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "polyphonic subtractive synthesizer, VST 2.4 and LV2 instrument plug-in")
set(CPACK_PACKAGE_DESCRIPTION
    "Zelk is a polyphonic subtractive synthesizer for Linux VST 2.4 and LV2 hosts: 16 voices in eight\nvoice modes, two drifting oscillators per voice, a resonant ladder filter, two envelopes,\ntwo LFOs, drive, phaser and chorus, and 85 factory sounds, with a skinned editor.\nThe package also holds zelk, the synthesizer as a program of its own played from a MIDI\nkeyboard through JACK or ALSA, and zelk-render, which renders MIDI files through a VST 2.4\nplug-in to WAV or FLAC files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The editor opens the manual with xdg-open; zelk's load and save buttons ask for files through
# zenity or kdialog.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, zenity | kdialog")
include(CPack)
