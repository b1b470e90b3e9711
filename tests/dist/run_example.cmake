# cmake -DPROGRAM=... -DSCRIPT=lesson.txt -DWORKDIR=... -P run_example.cmake
# Plays a lesson from a fresh WORKDIR, as a user would from a folder of their own: it must
# run whole, write nothing on standard error, and leave every picture it names there, at
# the picture's size.
foreach(var PROGRAM SCRIPT WORKDIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

include("${CMAKE_CURRENT_LIST_DIR}/../play_script.cmake")
PlayScript("${PROGRAM}" "${SCRIPT}" "${WORKDIR}")

file(STRINGS "${SCRIPT}" pngLines REGEX "^[ \t]*png[ \t]")
foreach(line IN LISTS pngLines)
    string(REGEX REPLACE "^[ \t]*png[ \t]+([^ \t]+).*$" "\\1" picture "${line}")
    if(NOT EXISTS "${WORKDIR}/${picture}")
        message(FATAL_ERROR "'${line}' wrote no ${WORKDIR}/${picture}")
    endif()
    # The PNG signature and the header chunk, whose first two fields are the width and
    # the height, each four bytes, most significant first.
    file(READ "${WORKDIR}/${picture}" header LIMIT 24 HEX)
    if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452(........)(........)$")
        message(FATAL_ERROR "${picture} is not a PNG file")
    endif()
    math(EXPR width "0x${CMAKE_MATCH_1}")
    math(EXPR height "0x${CMAKE_MATCH_2}")
    if(NOT width EQUAL 769 OR NOT height EQUAL 450)
        message(FATAL_ERROR "${picture} is ${width} x ${height}, expected 769 x 450")
    endif()
endforeach()
