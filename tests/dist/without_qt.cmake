# cmake -DPROGRAM=... -P without_qt.cmake
# The program names no Qt library among the libraries it needs, directly or through
# another, and plays a script where Qt could not start at all.
if(NOT DEFINED PROGRAM)
    message(FATAL_ERROR "PROGRAM is not set")
endif()

execute_process(COMMAND ldd "${PROGRAM}" OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "ldd ${PROGRAM}: exit status ${status}")
endif()
if(libraries MATCHES "libQt")
    message(FATAL_ERROR "${PROGRAM} loads Qt:\n${libraries}")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_RUNTIME_DIR
        QT_QPA_PLATFORM=none "${PROGRAM}" --script -
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT err STREQUAL "")
    message(FATAL_ERROR "an empty script: exit status ${status}, standard error:\n${err}")
endif()
