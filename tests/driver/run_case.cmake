# Pipes INPUT through DRIVER and fails unless the output equals EXPECTED byte for byte.
execute_process(COMMAND ${DRIVER} INPUT_FILE ${INPUT} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "driver exited with ${status}")
endif()
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "driver output differs\n--- expected\n${expected}--- actual\n${actual}")
endif()
