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

include(${CMAKE_CURRENT_LIST_DIR}/WindowRun.cmake)
threadline_window_run(1280 --debug --show-ad ${KIND} --show-ad banner --ads fill --ad-seconds 30
                      --data-dir "${OUT}.data" --screenshot "${OUT}" --frames 180)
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
