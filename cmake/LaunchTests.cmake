# The game started without a display and without --headless (tests/launch/no_display.sh).
if(BUILD_TESTING)
  add_test(NAME launch_no_display COMMAND bash ${CMAKE_SOURCE_DIR}/tests/launch/no_display.sh $<TARGET_FILE:cratewise>)
  set_tests_properties(launch_no_display PROPERTIES TIMEOUT 60)
endif()

# The thumbnail capture split among runs side by side writes one run's pictures (tests/launch/capture_jobs.sh).
if(BUILD_TESTING)
  add_test(NAME launch_capture_jobs COMMAND bash ${CMAKE_SOURCE_DIR}/tests/launch/capture_jobs.sh $<TARGET_FILE:cratewise>)
  set_tests_properties(launch_capture_jobs PROPERTIES TIMEOUT 120)
endif()
