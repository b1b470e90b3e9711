# Included by the cmake -P scripts that play a script as a user would: PlayScript runs
# PROGRAM --script SCRIPT from a fresh WORKDIR and fails unless it exits 0 and writes
# nothing on standard error. Its standard output goes to OUTPUT_FILE, if given.
function(PlayScript program script workdir)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "OUTPUT_FILE" "")
    file(REMOVE_RECURSE "${workdir}")
    file(MAKE_DIRECTORY "${workdir}")
    if(arg_OUTPUT_FILE)
        set(output OUTPUT_FILE "${arg_OUTPUT_FILE}")
    else()
        set(output OUTPUT_QUIET)
    endif()
    execute_process(
        COMMAND "${program}" --script "${script}"
        WORKING_DIRECTORY "${workdir}"
        ${output}
        ERROR_VARIABLE errors
        RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "exit status ${status}, expected 0\n${errors}")
    endif()
    if(NOT errors STREQUAL "")
        message(FATAL_ERROR "unexpected output on standard error:\n${errors}")
    endif()
endfunction()
