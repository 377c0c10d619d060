# Front-end smoke test: renders frames of the game under a virtual X server (Mesa's
# software OpenGL) and checks the screenshot is a real picture of the window's size, not a
# blank one.
#   cmake -DTHREADLINE=<exe> -DXVFB_RUN=<xvfb-run> -DOUT=<png> [-DSIZE=720x1280]
#         [-DRESIZE=1280x720] -P ScreenshotSmoke.cmake
# With RESIZE the window is resized halfway through, and the picture must have the new size.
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
string(REPLACE "x" ";" size_parts "${final_size}")
list(GET size_parts 0 want_width)
list(GET size_parts 1 want_height)
# The virtual screen holds the window whichever way round it is.
if(want_width GREATER want_height)
  set(screen_side ${want_width})
else()
  set(screen_side ${want_height})
endif()

file(REMOVE "${OUT}")
# The game saves its progress as it boots: keep that in a scratch folder beside the
# screenshot, never in the user's own data folder.
set(ENV{XDG_DATA_HOME} "${OUT}.data")
file(REMOVE_RECURSE "${OUT}.data")
file(MAKE_DIRECTORY "${OUT}.data")
# Under the sanitizer build: Mesa's driver and SDL's D-Bus link keep allocations until the
# process ends and LeakSanitizer reports them (often unnamed, as the driver is unloaded by
# then). Address and UB checks stay on; our own code's leaks are the unit tests' business.
if(DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
endif()
execute_process(
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 ${screen_side}x${screen_side}x24"
          "${THREADLINE}" --screenshot "${OUT}" --frames 30 --window-size ${SIZE} ${extra_args}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "threadline --screenshot exited with '${rc}'\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "threadline exited 0 but wrote no screenshot at ${OUT}\n${err}")
endif()
# The device profile runs on the first frame, after the window's GL context exists: the
# figures it logs name the GL renderer, not the windowless "Null Device".
if(NOT "${out}${err}" MATCHES "Device: [^\n]* graphics ")
  message(FATAL_ERROR "the device profile logged no device figures\n${err}")
endif()
if("${out}${err}" MATCHES "Device: [^\n]* graphics Null Device")
  message(FATAL_ERROR "the device profile ran before the GL context existed\n${err}")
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
