# Front-end test of a press by mouse: under a virtual X server (a --debug run) the game plays
# a walk script, whose taps the window pushes as real SDL mouse events onto a button; the
# stored record must then match EXPECT (the whitespace-free XML). By default: the purchase on
# level 1's machine station, whose record holds the raised level.
#   cmake -DTHREADLINE=<exe> -DXVFB_RUN=<xvfb-run> -DWALK=<script> -DOUT=<png>
#         [-DFRAMES=N] [-DEXPECT=<regex> -DEXPECT_WHAT=<text>] [-DEXTRA=<args;...>]
#         -P PanelTap.cmake
foreach(var THREADLINE XVFB_RUN WALK OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PanelTap: ${var} is not set")
  endif()
endforeach()
if(NOT DEFINED FRAMES)
  set(FRAMES 380)
endif()
if(NOT DEFINED EXPECT)
  set(EXPECT
      "<upgradeType>SewingMachineSpeed</upgradeType><object>SewingMachine1</object><upgradeLevel>1</upgradeLevel>")
  set(EXPECT_WHAT "no machine speed level 1 for SewingMachine1")
endif()

if(NOT DEFINED EXTRA)
  set(EXTRA "")
endif()

set(data "${OUT}.data")
include(${CMAKE_CURRENT_LIST_DIR}/WindowRun.cmake)
threadline_window_run(1280 --debug --data-dir "${data}" --walk "${WALK}" --screenshot "${OUT}"
                      --frames ${FRAMES} --window-size 1280x720 ${EXTRA})

execute_process(
  COMMAND "${THREADLINE}" save show --data-dir "${data}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE record
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "threadline save show exited with '${rc}'\n${err}")
endif()
string(REGEX REPLACE "[ \t\r\n]" "" flat "${record}")
if(NOT flat MATCHES "${EXPECT}")
  message(FATAL_ERROR "the record holds ${EXPECT_WHAT}:\n${record}\n"
                      "game output:\n${out}\n${err}")
endif()
message(STATUS "pressed by mouse; screenshot ${OUT}")
