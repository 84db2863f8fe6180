# The game started without a display and without --headless (tests/launch/no_display.sh).
if(BUILD_TESTING)
  add_test(NAME launch_no_display COMMAND bash ${CMAKE_SOURCE_DIR}/tests/launch/no_display.sh $<TARGET_FILE:cratewise>)
  set_tests_properties(launch_no_display PROPERTIES TIMEOUT 60)
endif()
