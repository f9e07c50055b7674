# ctest helper: runs COMMAND (its arguments joined by "|") and passes only when it exits with a
# code other than 0 and its output matches the regular expression MATCH.
#   cmake -DCOMMAND=prog|arg... -DMATCH=regex -P ExpectFailure.cmake
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(code EQUAL 0)
    message(FATAL_ERROR "exited with 0, expected a failure; output:\n${out}")
endif()
if(NOT out MATCHES "${MATCH}")
    message(FATAL_ERROR "exited with ${code} but the output does not match \"${MATCH}\":\n${out}")
endif()
message(STATUS "exited with ${code}: ${MATCH}")
