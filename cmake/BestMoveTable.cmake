# The reference move table `OriginalLevelBestMove2` is generated from the five pack texts at build
# time, so it always matches the solutions the game ships.
set(CW_PACK_TEXTS
    ${CMAKE_SOURCE_DIR}/data/Entrance.txt
    ${CMAKE_SOURCE_DIR}/data/Easy.txt
    ${CMAKE_SOURCE_DIR}/data/Medium.txt
    ${CMAKE_SOURCE_DIR}/data/Hard.txt
    ${CMAKE_SOURCE_DIR}/data/Extreme.txt)

add_executable(gen_best_moves ${CMAKE_SOURCE_DIR}/tools/gen_best_moves/main.cpp)
target_link_libraries(gen_best_moves PRIVATE cratewise_core cw_warnings)

set(CW_BEST_MOVE_SOURCE ${CMAKE_BINARY_DIR}/generated/OriginalLevelBestMove.cpp)
add_custom_command(OUTPUT ${CW_BEST_MOVE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND gen_best_moves ${CW_BEST_MOVE_SOURCE} ${CW_PACK_TEXTS}
  DEPENDS gen_best_moves ${CW_PACK_TEXTS}
  COMMENT "Generating the reference move table from the pack texts")
target_sources(cratewise_scripts PRIVATE ${CW_BEST_MOVE_SOURCE})

# The puzzle tests run `cratewise-tools progress` and the table generator end to end.
if(TARGET tests_puzzle AND TARGET cratewise-tools)
  add_dependencies(tests_puzzle cratewise-tools gen_best_moves)
  target_compile_definitions(tests_puzzle PRIVATE CW_TOOLS_BINARY="$<TARGET_FILE:cratewise-tools>"
                                                  CW_GEN_BEST_MOVES="$<TARGET_FILE:gen_best_moves>")
endif()
