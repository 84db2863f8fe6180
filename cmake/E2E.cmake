# The end-to-end test: the real game under Xvfb, driven by xdotool from the title page to a played level
# and back to the level page (tests/e2e/run_e2e.sh). Skipped (exit 77) where Xvfb, xdotool or ImageMagick
# are missing. It waits for conditions, so it tolerates slow machines; each condition has a generous limit.
if(BUILD_TESTING)
  add_test(NAME e2e_title_to_level_and_back
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/run_e2e.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/e2e)
  set_tests_properties(e2e_title_to_level_and_back PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 900
    # One window at a time: another test drawing to the same machine only slows it, but two runs of this
    # one would share the output directory.
    RESOURCE_LOCK cratewise_e2e
    LABELS e2e)
  # Whole levels by the mouse alone and by the gamepad alone: SDL events pushed into a real window on an
  # X server of its own (the same test binary runs them on SDL's dummy driver in the ordinary suite).
  add_test(NAME e2e_whole_level_by_mouse_and_by_gamepad
           COMMAND bash -c "command -v xvfb-run >/dev/null || exit 77; exec xvfb-run -a -s '-screen 0 1600x900x24 -nolisten tcp' \"$0\" --gtest_filter='WholeLevelByOneInput.*'"
                   $<TARGET_FILE:tests_play>)
  set_tests_properties(e2e_whole_level_by_mouse_and_by_gamepad PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 300
    LABELS e2e)
endif()
