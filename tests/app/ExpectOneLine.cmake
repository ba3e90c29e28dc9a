# Runs the game as a player would meet a fault and checks that it ends with
# the expected status and exactly one line on standard error, nothing else.
#   cmake -DPROGRAM=... -DENVIRONMENT="A=1;--unset=B" -DSTATUS=1 -DLINE=... -P ExpectOneLine.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${ENVIRONMENT} ${PROGRAM}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 30)
set(failures "")
if(NOT status STREQUAL STATUS)
  string(APPEND failures "exit status ${status}, expected ${STATUS}\n")
endif()
if(NOT err STREQUAL "${LINE}\n")
  string(APPEND failures "standard error:\n${err}expected exactly:\n${LINE}\n")
endif()
if(NOT out STREQUAL "")
  string(APPEND failures "standard output, expected none:\n${out}\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
