# Runs orvane-cli on one script and compares its answers with the expected file.
# The exit status must be 1 exactly when some answer is an error.
execute_process(
  COMMAND ${CLI}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE actual
  RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${ACTUAL} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL})
  message(FATAL_ERROR "answers differ from ${EXPECTED} (actual in ${ACTUAL})")
endif()
string(REGEX MATCH "(^|\n)error " has_error "${expected}")
if(has_error)
  set(expected_status 1)
else()
  set(expected_status 0)
endif()
if(NOT status EQUAL expected_status)
  message(FATAL_ERROR "exit status ${status}, expected ${expected_status}")
endif()
