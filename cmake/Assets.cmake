# Assets made at build time: the sound effects and music loops, synthesised into build/data/Sounds,
# and the SVG preview tool that rasterises sprites exactly as the game does.

# ---- sound synthesiser ---------------------------------------------------------------------------
file(GLOB SYNTH_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/synth/*.cpp)
list(REMOVE_ITEM SYNTH_CORE_SOURCES ${CMAKE_SOURCE_DIR}/assets/synth/main.cpp)
add_library(synth_core STATIC ${SYNTH_CORE_SOURCES})
target_include_directories(synth_core PUBLIC ${CMAKE_SOURCE_DIR}/assets/synth)
# optimised in every build type, so a Debug build still synthesises in about a second
target_compile_options(synth_core PRIVATE -O2)
target_link_libraries(synth_core PRIVATE cw_warnings)

add_executable(cratewise-synth ${CMAKE_SOURCE_DIR}/assets/synth/main.cpp)
target_link_libraries(cratewise-synth PRIVATE synth_core cw_warnings)

set(CW_SOUND_DIR ${CW_DATA_OUT}/Sounds)
set(CW_SOUND_NAMES SoundMoveBox SoundLevelCompleted SoundEnterLevel Click SoundStep SoundLineJoin SoundLineSolved
    FireworkShoot FireworkExplosion FireworkCrackle1 FireworkCrackle2 FireworkCrackle3 Music1 Music2 Music3 Music4 Music5)
set(CW_SOUND_FILES "")
foreach(name ${CW_SOUND_NAMES})
  list(APPEND CW_SOUND_FILES ${CW_SOUND_DIR}/${name}.wav)
endforeach()
add_custom_command(OUTPUT ${CW_SOUND_FILES}
  COMMAND cratewise-synth ${CW_SOUND_DIR}
  DEPENDS cratewise-synth
  COMMENT "Synthesising sounds into data/Sounds")
add_custom_target(cratewise_sounds ALL DEPENDS ${CW_SOUND_FILES})
foreach(consumer cratewise cratewise-tools)
  if(TARGET ${consumer})
    add_dependencies(${consumer} cratewise_sounds)
  endif()
endforeach()

# ---- SVG rasteriser (the game's nanosvg path, without SDL headers for its callers) ---------------
add_library(svg_raster STATIC ${CMAKE_SOURCE_DIR}/tools/svg_preview/SvgRaster.c)
target_include_directories(svg_raster PUBLIC ${CMAKE_SOURCE_DIR}/tools/svg_preview)
target_link_libraries(svg_raster PRIVATE PkgConfig::SDL2 cw_warnings)

# `cmake --build <dir> --target svg_preview`: svg_preview IN.svg OUT.png [W [H]], --batch, --level
add_executable(svg_preview EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/svg_preview/svg_preview.c)
target_link_libraries(svg_preview PRIVATE PkgConfig::SDL2 cw_warnings)

if(TARGET tests_assets)
  target_link_libraries(tests_assets PRIVATE synth_core svg_raster PkgConfig::AUDIO)
  target_compile_definitions(tests_assets PRIVATE CW_SPRITES_DIR="${CMAKE_SOURCE_DIR}/data/Sprites"
                             CW_ART_LIST="${CMAKE_SOURCE_DIR}/data/ART.md")
endif()
