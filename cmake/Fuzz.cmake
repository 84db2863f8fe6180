# libFuzzer targets of the readers (tests/fuzz), built with clang when it is installed. `make test`
# runs each for a few seconds over its seed corpus; `make fuzz` runs them longer (FUZZ_SECONDS).
# New inputs go to a corpus in the build tree; findings land in build/fuzz as crash-*, timeout-* or
# oom-* files.
find_program(CW_CLANGXX NAMES clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14)
set(CW_FUZZ_SECONDS 3 CACHE STRING "Seconds each fuzz target runs in the test suite")

if(CW_CLANGXX)
  # The compiler must carry libFuzzer; without it the targets are left out.
  set(probe ${CMAKE_BINARY_DIR}/fuzz/probe.cpp)
  file(WRITE ${probe} "#include <cstdint>\n#include <cstddef>\nextern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
  execute_process(COMMAND ${CW_CLANGXX} -fsanitize=fuzzer ${probe} -o ${CMAKE_BINARY_DIR}/fuzz/probe
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(NOT probe_result EQUAL 0)
    message(STATUS "Fuzz targets: ${CW_CLANGXX} has no libFuzzer; left out")
    set(CW_CLANGXX "")
  endif()
endif()

if(CW_CLANGXX)
  set(S ${CMAKE_SOURCE_DIR}/Scripts)
  set(CW_FUZZ_save FuzzSaveFile.cpp ${S}/puzzle/ProgressRecord.cpp)
  set(CW_FUZZ_pack FuzzPackText.cpp ${S}/puzzle/LevelText.cpp ${S}/puzzle/LevelLayout.cpp
      ${S}/solver/LevelSource.cpp ${S}/solver/PlainLevelReader.cpp ${S}/solver/PuzzleMap.cpp)
  set(CW_FUZZ_plain FuzzPlainLevel.cpp ${S}/solver/PlainLevelReader.cpp ${S}/solver/PuzzleMap.cpp
      ${S}/puzzle/LevelLayout.cpp)
  set(CW_FUZZ_json FuzzProgressJson.cpp ${S}/puzzle/ProgressJson.cpp ${S}/puzzle/ProgressRecord.cpp)
  set(CW_FUZZ_collection FuzzCollection.cpp ${S}/collections/LevelCollection.cpp ${S}/solver/PlainLevelReader.cpp
      ${S}/solver/PuzzleMap.cpp ${S}/puzzle/LevelLayout.cpp)
  set(CW_FUZZ_modes FuzzModeRecords.cpp ${S}/modes/ModeRecords.cpp)
  set(CW_FUZZ_TARGETS)
  foreach(name save pack plain json collection modes)
    set(sources)
    foreach(src ${CW_FUZZ_${name}})
      if(IS_ABSOLUTE ${src})
        list(APPEND sources ${src})
      else()
        list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/fuzz/${src})
      endif()
    endforeach()
    set(binary ${CMAKE_BINARY_DIR}/fuzz/fuzz_${name})
    add_custom_command(OUTPUT ${binary}
      COMMAND ${CW_CLANGXX} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined
              -fno-sanitize-recover=undefined -I${S} ${sources} -o ${binary}
      DEPENDS ${sources}
      COMMENT "Building fuzz target fuzz_${name}")
    add_custom_target(fuzz_${name}_build ALL DEPENDS ${binary})
    list(APPEND CW_FUZZ_TARGETS fuzz_${name})

    # Seeds are read, never written: new inputs go to the corpus in the build tree.
    set(corpus ${CMAKE_BINARY_DIR}/fuzz/corpus_${name})
    add_test(NAME fuzz_${name}
             COMMAND sh -c "mkdir -p '${corpus}' && exec '${binary}' -max_total_time=${CW_FUZZ_SECONDS} \
-timeout=10 -rss_limit_mb=2048 -artifact_prefix='${CMAKE_BINARY_DIR}/fuzz/${name}-' -print_final_stats=1 \
'${corpus}' '${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/${name}'"
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  endforeach()
  message(STATUS "Fuzz targets: ${CW_FUZZ_TARGETS} (${CW_CLANGXX})")
else()
  message(STATUS "Fuzz targets: no clang with libFuzzer found; left out")
endif()
