# Runs zubrika on the bundled sample log in a scratch folder of the build tree,
# answering Enter at the pause and N at the closing question.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SAMPLE}" DESTINATION "${WORK}")
file(WRITE "${WORK}/answers.txt" "\nN\n")
get_filename_component(log_name "${SAMPLE}" NAME)
execute_process(COMMAND "${ZUBRIKA}" "${log_name}"
                WORKING_DIRECTORY "${WORK}"
                INPUT_FILE "${WORK}/answers.txt"
                RESULT_VARIABLE status)
file(REMOVE "${WORK}/answers.txt")
message("\n\nThe report page: ${WORK}/TAVU_hlas.htm")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zubrika ended with status ${status}")
endif()
