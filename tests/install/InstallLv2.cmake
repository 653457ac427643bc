# `cmake --install` of a build into scratch roots (DESTDIR), as a user installs it (the prefix
# ~/.local) and with the prefix /usr: the LV2 bundle must land in ~/.lv2 and in /usr/lib/lv2.
# Run with -DBUILD=<build> -DOUT=<folder> -DUSER_PREFIX=<the build's user prefix>.
file(REMOVE_RECURSE "${OUT}")

function(install_into root prefix)
  set(ENV{DESTDIR} "${root}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install --prefix ${prefix} failed (${result}):\n${output}")
  endif()
endfunction()

function(expect_bundle folder)
  foreach(file zelk_dsp.so zelk_ui.so manifest.ttl zelk.ttl presets.ttl Zelk_manual.pdf)
    if(NOT EXISTS "${folder}/${file}")
      message(FATAL_ERROR "${folder}/${file} was not installed")
    endif()
  endforeach()
endfunction()

install_into("${OUT}/user" "${USER_PREFIX}")
expect_bundle("${OUT}/user$ENV{HOME}/.lv2/zelk.lv2")
install_into("${OUT}/system" /usr)
expect_bundle("${OUT}/system/usr/lib/lv2/zelk.lv2")
