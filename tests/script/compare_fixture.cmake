# cmake -DPROGRAM=... -DSCRIPT=NAME.txt -DEXPECTED=NAME.expected -DWORKDIR=... [-DLSAN_SUPP=...] -P compare_fixture.cmake
# Plays SCRIPT and compares its standard output with EXPECTED byte for byte.
foreach(var PROGRAM SCRIPT EXPECTED WORKDIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

if(DEFINED LSAN_SUPP AND EXISTS "${LSAN_SUPP}" AND NOT DEFINED ENV{LSAN_OPTIONS})
    set(ENV{LSAN_OPTIONS} "suppressions=${LSAN_SUPP}")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/../play_script.cmake")
set(actual "${WORKDIR}/stdout")
PlayScript("${PROGRAM}" "${SCRIPT}" "${WORKDIR}" OUTPUT_FILE "${actual}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${EXPECTED}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "standard output differs from ${EXPECTED} (kept in ${actual})")
endif()
