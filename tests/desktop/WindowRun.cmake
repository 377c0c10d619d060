# What every window test does to run the game once: a fresh scratch data folder beside the
# screenshot (never the user's own), a virtual X server with a square screen that holds the
# window whichever way round it is, and a run that must exit 0 having written the screenshot
# at OUT. The run's output is left in `out` and `err`.
#   include(WindowRun.cmake)
#   threadline_window_run(<screen side in pixels> <threadline arguments>...)
# The data folder is `${OUT}.data`; the arguments name it (--data-dir) or the run gets it as
# XDG_DATA_HOME.
function(threadline_window_run screen_side)
  file(REMOVE "${OUT}")
  file(REMOVE_RECURSE "${OUT}.data")
  file(MAKE_DIRECTORY "${OUT}.data")
  set(ENV{XDG_DATA_HOME} "${OUT}.data")
  # Sound runs as it would for a player, into SDL's silent device: no sound card needed.
  if(NOT DEFINED ENV{SDL_AUDIODRIVER})
    set(ENV{SDL_AUDIODRIVER} "dummy")
  endif()
  # Under the sanitizer build: Mesa's driver and SDL's D-Bus link keep allocations until the
  # process ends and LeakSanitizer reports them (often unnamed, as the driver is unloaded by
  # then). Address and UB checks stay on; our own code's leaks are the unit tests' business.
  if(DEFINED ENV{ASAN_OPTIONS} AND NOT "$ENV{ASAN_OPTIONS}" MATCHES "detect_leaks=0")
    set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
  endif()
  execute_process(
    COMMAND "${XVFB_RUN}" -a -s "-screen 0 ${screen_side}x${screen_side}x24" "${THREADLINE}"
            ${ARGN}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE run_out
    ERROR_VARIABLE run_err
    TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "threadline exited with '${rc}'\nstdout:\n${run_out}\nstderr:\n${run_err}")
  endif()
  if(NOT EXISTS "${OUT}")
    message(FATAL_ERROR "threadline exited 0 but wrote no screenshot at ${OUT}\n${run_err}")
  endif()
  set(out "${run_out}" PARENT_SCOPE)
  set(err "${run_err}" PARENT_SCOPE)
endfunction()
