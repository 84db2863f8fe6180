# The web build played in a real browser (tests/web/run.sh): the app built with emscripten from the
# desktop build's data, then level 1 played by touch in headless chromium at a phone's size and a
# desktop window's. Skipped (exit 77) where emscripten, node or chromium are missing.
if(BUILD_TESTING)
  add_test(NAME web_play_in_chromium
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/web/run.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  set_tests_properties(web_play_in_chromium PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 1200
    LABELS web)
endif()
