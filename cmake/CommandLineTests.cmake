# The command-line tests run both executables end to end.
if(TARGET tests_cli)
  add_dependencies(tests_cli cratewise cratewise-tools)
  target_compile_definitions(tests_cli PRIVATE CW_TOOLS_BINARY="$<TARGET_FILE:cratewise-tools>"
                             CW_GAME_BINARY="$<TARGET_FILE:cratewise>")
endif()
