# The installed game runs on its own: installed into a fresh prefix and started from
# another folder without --content-dir, it plays ten seconds headless on the content under
# its prefix (a broken balance file there stops it, naming that file), and --content-dir
# still wins over the installed content.
#   cmake -DBUILD_DIR=<build tree> -DSOURCE_DIR=<checkout> -DWORK=<scratch folder>
#         -P InstalledRun.cmake
foreach(var BUILD_DIR SOURCE_DIR WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "InstalledRun: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
set(elsewhere "${WORK}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(game "${prefix}/bin/threadline")
# Run from a folder that is neither the prefix nor the source tree.
function(run_installed name)
  execute_process(COMMAND "${game}" --headless --frames 600 --seed 3 --data-dir "${WORK}/data-${name}" ${ARGN}
                  WORKING_DIRECTORY "${elsewhere}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(run_rc "${rc}" PARENT_SCOPE)
  set(run_out "${out}" PARENT_SCOPE)
endfunction()

run_installed(plain)
if(NOT run_rc EQUAL 0 OR NOT run_out MATCHES "frames=600 .*scene=Level")
  message(FATAL_ERROR "the installed game did not play its first level (${run_rc}):\n${run_out}")
endif()

# The run above read the installed content, not the source tree's: break it and it stops.
set(balance "${prefix}/share/threadline/balance.json")
file(WRITE "${balance}" "{ \"broken\": ")
run_installed(broken)
string(FIND "${run_out}" "${balance}" named)
if(run_rc EQUAL 0 OR named EQUAL -1)
  message(FATAL_ERROR "a broken installed balance file did not stop the game with its path "
                      "(${run_rc}):\n${run_out}")
endif()

run_installed(content-dir --content-dir "${SOURCE_DIR}/content")
if(NOT run_rc EQUAL 0 OR NOT run_out MATCHES "frames=600 .*scene=Level")
  message(FATAL_ERROR "--content-dir did not win over the installed content (${run_rc}):\n${run_out}")
endif()

file(REMOVE_RECURSE "${WORK}")
