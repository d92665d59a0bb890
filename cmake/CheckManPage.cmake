# Renders the man page with every groff warning on; any message fails.
# cmake -DGROFF=groff -DMAN_PAGE=kalimo.1 -P CheckManPage.cmake
execute_process(
  COMMAND ${GROFF} -man -ww -z -Tutf8 ${MAN_PAGE}
  RESULT_VARIABLE status
  ERROR_VARIABLE messages)
if(NOT status EQUAL 0 OR NOT messages STREQUAL "")
  message(FATAL_ERROR "groff on ${MAN_PAGE} (status ${status}):\n${messages}")
endif()
