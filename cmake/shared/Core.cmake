# cratewise_core: the game's rules that need no engine. The level text and layout, the player's own
# collections, the progress and
# resume records (the line and sliding modes' too), the box solver and move planner, the line board,
# rules, solver and generator. It sees no engine header (the engine's folder is not on its include
# path), so the build fails when a core file reaches for the engine. The game's library, the tools, the
# tests and the fuzz targets (tests/fuzz, built by clang in a build of their own) link it.
# Shared by the main build and the fuzz build; the files stay in their subsystem's folder.
set(CW_SCRIPTS_DIR ${CMAKE_CURRENT_LIST_DIR}/../../Scripts)
cmake_path(NORMAL_PATH CW_SCRIPTS_DIR)
file(GLOB CW_CORE_SOURCES CONFIGURE_DEPENDS ${CW_SCRIPTS_DIR}/puzzle/*.cpp ${CW_SCRIPTS_DIR}/solver/*.cpp
     ${CW_SCRIPTS_DIR}/collections/*.cpp)
foreach(src
    play/MovePlanner.cpp play/ResumeRecord.cpp modes/ModeRecords.cpp modes/OwnBoards.cpp work/OffFrame.cpp work/SliceClock.cpp
    linepuzzle/LineBoard.cpp linepuzzle/LineRules.cpp linepuzzle/LineSolver.cpp linepuzzle/LineGenerator.cpp
    linepuzzle/LinkLevelText.cpp linepuzzle/LinkBoardSearch.cpp linepuzzle/SolvedBoardCheck.cpp
    linepuzzle/BoardTransforms.cpp linepuzzle/PipeLinePaths.cpp)
  list(APPEND CW_CORE_SOURCES ${CW_SCRIPTS_DIR}/${src})
endforeach()

add_library(cratewise_core STATIC ${CW_CORE_SOURCES})
target_include_directories(cratewise_core PUBLIC ${CW_SCRIPTS_DIR})
target_link_libraries(cratewise_core PRIVATE cw_warnings)
target_link_libraries(cratewise_core PUBLIC nlohmann_json::nlohmann_json Threads::Threads)
