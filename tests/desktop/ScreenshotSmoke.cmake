# Front-end smoke test: renders frames of the game under a virtual X server (Mesa's
# software OpenGL) and checks the screenshot is a real picture of the window's size, not a
# blank one.
#   cmake -DTHREADLINE=<exe> -DXVFB_RUN=<xvfb-run> -DOUT=<png> [-DSIZE=720x1280]
#         [-DRESIZE=1280x720] [-DAFTER=SECONDS] -P ScreenshotSmoke.cmake
# With RESIZE the window is resized halfway through, and the picture must have the new size.
# With AFTER the bot first plays that many game seconds undrawn (the busy floor's bench does).
foreach(var THREADLINE XVFB_RUN OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ScreenshotSmoke: ${var} is not set")
  endif()
endforeach()

if(NOT DEFINED SIZE)
  set(SIZE 1280x720)
endif()
set(extra_args)
set(final_size ${SIZE})
if(DEFINED RESIZE)
  set(extra_args --screenshot-resize ${RESIZE})
  set(final_size ${RESIZE})
endif()
if(DEFINED AFTER)
  list(APPEND extra_args --autoplay --bench-after ${AFTER})
endif()
string(REPLACE "x" ";" size_parts "${final_size}")
list(GET size_parts 0 want_width)
list(GET size_parts 1 want_height)
# The virtual screen holds the window whichever way round it is.
if(want_width GREATER want_height)
  set(screen_side ${want_width})
else()
  set(screen_side ${want_height})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/WindowRun.cmake)
threadline_window_run(${screen_side} --screenshot "${OUT}" --frames 30 --window-size ${SIZE}
                      ${extra_args})
# The device profile runs on the first frame, after the window's GL context exists: the
# figures it logs name the GL renderer, not the windowless "Null Device".
if(NOT "${out}${err}" MATCHES "Device: [^\n]* graphics ")
  message(FATAL_ERROR "the device profile logged no device figures\n${err}")
endif()
if("${out}${err}" MATCHES "Device: [^\n]* graphics Null Device")
  message(FATAL_ERROR "the device profile ran before the GL context existed\n${err}")
endif()

# The window opened its sound device and the game played into it.
if(NOT "${out}${err}" MATCHES "sound on dummy")
  message(FATAL_ERROR "the window opened no sound device\n${err}")
endif()

# PNG signature, then the IHDR chunk: width and height as big-endian 32-bit numbers.
file(READ "${OUT}" head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUT} is not a PNG file (starts with ${signature})")
endif()
string(SUBSTRING "${head}" 32 8 width_hex)
string(SUBSTRING "${head}" 40 8 height_hex)
math(EXPR width "0x${width_hex}")
math(EXPR height "0x${height_hex}")
if(NOT width EQUAL want_width OR NOT height EQUAL want_height)
  message(FATAL_ERROR "screenshot is ${width}x${height}, expected ${final_size}")
endif()

# A one-colour frame compresses to a few kilobytes; a drawn scene (floor grid, shaded
# shapes, shadows, text) is well over a hundred.
file(SIZE "${OUT}" size)
if(size LESS 40000)
  message(FATAL_ERROR "screenshot is only ${size} bytes: the frame looks blank")
endif()
message(STATUS "screenshot ${OUT}: ${width}x${height}, ${size} bytes")
