# Runs the program with no display to open (the X11 platform chosen and no
# DISPLAY; with -DNO_PLATFORM=ON no platform chosen either), then checks its
# exit status and what it printed.
# cmake -DPROGRAM=... -DARGUMENTS=a;b -DEXPECT_STATUS=n -DEXPECT_TEXT=regex -P CheckCommandLine.cmake
if(NO_PLATFORM)
  set(platform --unset=QT_QPA_PLATFORM)
else()
  set(platform QT_QPA_PLATFORM=xcb)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${platform}
          ${PROGRAM} ${ARGUMENTS}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT status STREQUAL EXPECT_STATUS)
  message(FATAL_ERROR "status ${status}, expected ${EXPECT_STATUS}\n${output}${errors}")
endif()
if(NOT "${output}${errors}" MATCHES "${EXPECT_TEXT}")
  message(FATAL_ERROR "expected text matching '${EXPECT_TEXT}', got:\n${output}${errors}")
endif()
