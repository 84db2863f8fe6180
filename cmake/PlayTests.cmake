# The play scene plays the stored solution of every shipped level (`levels verify`), headless, at 10,
# 60 and 144 frames per second of game time. One test per pack and rate, so that ctest spreads them
# over the machine's cores.
if(BUILD_TESTING AND TARGET cratewise-tools)
  set(CW_VERIFY_PACKS Entrance 1-150 Easy 151-300 Medium 301-450 Hard 451-600 Extreme 601-750)
  foreach(fps 10 60 144)
    set(packs ${CW_VERIFY_PACKS})
    while(packs)
      list(POP_FRONT packs pack range)
      add_test(NAME play_levels_verify_${fps}fps_${pack}
               COMMAND cratewise-tools levels verify --fps ${fps} --levels ${range})
      set_tests_properties(play_levels_verify_${fps}fps_${pack} PROPERTIES TIMEOUT 300 LABELS levels_verify)
    endwhile()
  endforeach()
endif()

# The play benchmark times a whole `levels verify` run.
if(TARGET cratewise_bench AND TARGET cratewise-tools)
  add_dependencies(cratewise_bench cratewise-tools)
  target_compile_definitions(cratewise_bench PRIVATE CW_TOOLS_BINARY="$<TARGET_FILE:cratewise-tools>")
endif()

# Levels asked for and not found (tests/launch/levels_verify_missing.sh).
if(TARGET cratewise-tools)
  add_test(NAME levels_verify_missing_levels
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/launch/levels_verify_missing.sh $<TARGET_FILE:cratewise-tools>
                   ${CMAKE_SOURCE_DIR}/tests/fixtures/verify)
  set_tests_properties(levels_verify_missing_levels PROPERTIES TIMEOUT 60)
endif()
