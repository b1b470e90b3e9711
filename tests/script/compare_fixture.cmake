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

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
set(actual "${WORKDIR}/stdout")
execute_process(
    COMMAND "${PROGRAM}" --script "${SCRIPT}"
    WORKING_DIRECTORY "${WORKDIR}"
    OUTPUT_FILE "${actual}"
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)

if(NOT status STREQUAL "0")
    message(FATAL_ERROR "exit status ${status}, expected 0\n${errors}")
endif()
if(NOT errors STREQUAL "")
    message(FATAL_ERROR "unexpected output on standard error:\n${errors}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${actual}" "${EXPECTED}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "standard output differs from ${EXPECTED} (kept in ${actual})")
endif()
