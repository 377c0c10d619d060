# The .deb: made by cpack from the build tree, it holds the game, its content, the desktop
# entry, the icon's sizes, the metainfo, the manual page and the copyright file; its control
# names the section, the maintainer and the library packages the binary needs.
#   cmake -DCPACK=<cpack> -DBUILD_DIR=<build tree> -DSOURCE_DIR=<checkout>
#         -DWORK=<scratch folder> -P DebPackage.cmake
# The package is left as WORK/threadline.deb for the lintian test.
foreach(var CPACK BUILD_DIR SOURCE_DIR WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "DebPackage: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CPACK}" --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs "${WORK}/*.deb")
list(LENGTH debs count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made no single .deb (${rc}):\n${out}")
endif()
file(RENAME "${debs}" "${WORK}/threadline.deb")
set(deb "${WORK}/threadline.deb")

execute_process(COMMAND dpkg-deb -c "${deb}" RESULT_VARIABLE rc OUTPUT_VARIABLE listing)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed on ${deb}")
endif()
set(id io.threadline.Threadline)
set(wanted
  "-rwxr-xr-x [^\n]* ./usr/games/threadline\n"
  " ./usr/share/threadline/balance.json\n"
  " ./usr/share/threadline/levels/levels.json\n"
  " ./usr/share/applications/${id}.desktop\n"
  " ./usr/share/metainfo/${id}.metainfo.xml\n"
  " ./usr/share/icons/hicolor/scalable/apps/${id}.svg\n"
  " ./usr/share/man/man6/threadline.6.gz\n"
  " ./usr/share/doc/threadline/copyright\n"
  " ./usr/share/doc/threadline/changelog.Debian.gz\n")
foreach(size 16 32 48 64 128 256)
  list(APPEND wanted " ./usr/share/icons/hicolor/${size}x${size}/apps/${id}.png\n")
endforeach()
foreach(pattern IN LISTS wanted)
  if(NOT listing MATCHES "${pattern}")
    message(FATAL_ERROR "the package lacks \"${pattern}\":\n${listing}")
  endif()
endforeach()
# Every level of content/ goes in, whatever the folder holds.
file(GLOB_RECURSE content RELATIVE "${SOURCE_DIR}/content" "${SOURCE_DIR}/content/*")
foreach(file IN LISTS content)
  string(FIND "${listing}" " ./usr/share/threadline/${file}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks content/${file}:\n${listing}")
  endif()
endforeach()
if(listing MATCHES "./usr/bin/")
  message(FATAL_ERROR "the package has a /usr/bin beside /usr/games:\n${listing}")
endif()

execute_process(COMMAND dpkg-deb -f "${deb}" Package Section Maintainer Depends
                RESULT_VARIABLE rc OUTPUT_VARIABLE control)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -f failed on ${deb}")
endif()
foreach(pattern
    "Package: threadline\n" "Section: games\n" "Maintainer: [^\n]+ <[^\n]+@[^\n]+>\n"
    "Depends: [^\n]*libc6 " "Depends: [^\n]*libsdl2-2\\.0-0 " "Depends: [^\n]*libstdc\\+\\+6 ")
  if(NOT control MATCHES "${pattern}")
    message(FATAL_ERROR "the package's control lacks \"${pattern}\":\n${control}")
  endif()
endforeach()

# Unpacked, the package's binary is stripped, and finds the package's content from
# /usr/games (one folder up, then share/threadline) wherever the package's root is.
set(root "${WORK}/root")
execute_process(COMMAND dpkg-deb -x "${deb}" "${root}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed on ${deb}")
endif()
execute_process(COMMAND readelf -S "${root}/usr/games/threadline" RESULT_VARIABLE rc
                OUTPUT_VARIABLE sections)
if(NOT rc EQUAL 0 OR sections MATCHES "\\.symtab|\\.debug_info")
  message(FATAL_ERROR "the package's binary is not stripped:\n${sections}")
endif()
# The package's own content is the one read: broken, it stops the game, which names it.
set(balance "${root}/usr/share/threadline/balance.json")
file(WRITE "${balance}" "{ \"broken\": ")
execute_process(COMMAND "${root}/usr/games/threadline" --headless --frames 60
                        --data-dir "${WORK}/data"
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(FIND "${out}" "${balance}" named)
if(rc EQUAL 0 OR named EQUAL -1)
  message(FATAL_ERROR "the package's binary did not read the package's content (${rc}):\n${out}")
endif()
# Only the package itself is kept, for lintian; cpack's staged copy of it goes.
file(REMOVE_RECURSE "${root}" "${WORK}/data" "${WORK}/_CPack_Packages")
