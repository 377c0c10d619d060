# lintian finds neither an error nor a warning in the .deb (the package's own overrides,
# each with its reason, apply).
#   cmake -DLINTIAN=<lintian> -DDEB=<package> -P Lintian.cmake
foreach(var LINTIAN DEB)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "Lintian: ${var} is not set")
  endif()
endforeach()
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning "${DEB}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian finds fault with ${DEB} (${rc}):\n${out}${err}")
endif()
