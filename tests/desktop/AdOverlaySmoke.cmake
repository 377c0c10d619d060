# The ad card in a real window: a --debug run asks the simulated network for a video and the
# banner; the card must come up over the game (its log line says so) and the run must end
# with its screenshot.
#   cmake -DTHREADLINE=<exe> -DXVFB_RUN=<xvfb-run> -DOUT=<png> -DKIND=interstitial|rewarded
#         -P AdOverlaySmoke.cmake
foreach(var THREADLINE XVFB_RUN OUT KIND)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "AdOverlaySmoke: ${var} is not set")
  endif()
endforeach()

file(REMOVE "${OUT}")
set(data "${OUT}.data")
file(REMOVE_RECURSE "${data}")
file(MAKE_DIRECTORY "${data}")
# As in the screenshot smoke test: the GL driver's own allocations are not ours to report.
if(DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()
execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x1280x24"
          "${THREADLINE}" --debug --show-ad ${KIND} --show-ad banner --ads fill --ad-seconds 30
          --data-dir "${data}" --screenshot "${OUT}" --frames 180
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "threadline exited with '${rc}'\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "threadline exited 0 but wrote no screenshot at ${OUT}\n${err}")
endif()
if(KIND STREQUAL "rewarded")
  set(want "advertisement card up: rewarded video of 30 s by ")
else()
  set(want "advertisement card up: interstitial of 30 s by ")
endif()
string(FIND "${out}${err}" "${want}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "no ad card came up (no line '${want}')\nstdout:\n${out}\nstderr:\n${err}")
endif()
message(STATUS "ad card up, screenshot ${OUT}")
