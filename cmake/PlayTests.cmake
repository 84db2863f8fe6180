# The play scene plays the stored solution of every shipped level (`levels verify`), headless at ten
# frames per second of game time.
if(TARGET cratewise-tools)
  add_test(NAME play_levels_verify COMMAND cratewise-tools levels verify)
  set_tests_properties(play_levels_verify PROPERTIES TIMEOUT 180)
endif()

# The play benchmark times a whole `levels verify` run.
if(TARGET cratewise_bench AND TARGET cratewise-tools)
  add_dependencies(cratewise_bench cratewise-tools)
  target_compile_definitions(cratewise_bench PRIVATE CW_TOOLS_BINARY="$<TARGET_FILE:cratewise-tools>")
endif()
