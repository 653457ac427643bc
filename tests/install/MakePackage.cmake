# Makes the Debian package of a build and unpacks it, as the install tests read it:
#   OUT/zelk_<version>_<arch>.deb, OUT/root (dpkg -x), OUT/control (its control fields).
# Run with -DCPACK=<cpack> -DCONFIG=<build>/CPackConfig.cmake -DOUT=<folder>.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
  endif()
endfunction()

# As a user makes it; cpack's own build step finds the tree built.
run("${CPACK}" -G DEB --config "${CONFIG}" -B "${OUT}")
file(GLOB debs "${OUT}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages in ${OUT}: ${debs}")
endif()
run(dpkg -x "${debs}" "${OUT}/root")
execute_process(COMMAND dpkg-deb -f "${debs}" OUTPUT_FILE "${OUT}/control" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -f ${debs} failed")
endif()
