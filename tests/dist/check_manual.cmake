# cmake -DPROGRAM=... -DMANUAL=vivorazuv.1 -P check_manual.cmake
# The manual page formats without a warning, and describes every option that the program's
# usage message names, each in an entry of its own.
foreach(var PROGRAM MANUAL)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

execute_process(
    COMMAND groff -man -ww -z -Tutf8 "${MANUAL}"
    ERROR_VARIABLE warnings
    RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff on ${MANUAL}: status ${status}\n${warnings}")
endif()

execute_process(
    COMMAND "${PROGRAM}" --help
    OUTPUT_VARIABLE usage
    RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "--help: exit status ${status}")
endif()
# An option starts a word; "off-screen" names none.
string(REGEX MATCHALL "[ \t|[]--?[a-z][a-z-]*" options "${usage}")
list(TRANSFORM options REPLACE "^[ \t|[]" "")
list(REMOVE_DUPLICATES options)
if(options STREQUAL "")
    message(FATAL_ERROR "the usage message names no option:\n${usage}")
endif()

file(READ "${MANUAL}" manual)
foreach(option IN LISTS options)
    # In the page's source every hyphen is written \-; an entry is a tagged paragraph, its
    # tag on the line after .TP, in bold and maybe with an argument in italics.
    string(REPLACE "-" "\\\\-" pattern "${option}")
    if(NOT manual MATCHES "\n\\.TP\n\\.B[IR]? [^\n]*${pattern}([^a-z-]|$)")
        message(FATAL_ERROR "the manual page has no entry for ${option}")
    endif()
endforeach()
