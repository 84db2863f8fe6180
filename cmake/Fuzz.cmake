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
  # The targets link cratewise_core built by clang with coverage and sanitizers, so they are a build of
  # their own (tests/fuzz/CMakeLists.txt) that shares the core's and the warnings' definitions.
  include(ExternalProject)
  set(CW_FUZZ_TARGETS save pack plain json modes collection linkpack resume ownboards)
  set(CW_FUZZ_BINARIES)
  foreach(name ${CW_FUZZ_TARGETS})
    list(APPEND CW_FUZZ_BINARIES ${CMAKE_BINARY_DIR}/fuzz/fuzz_${name})
  endforeach()
  ExternalProject_Add(cratewise_fuzz
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz
    BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz-build
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${CW_CLANGXX} -DCW_FUZZ_OUT=${CMAKE_BINARY_DIR}/fuzz
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${CW_FUZZ_BINARIES})

  foreach(name ${CW_FUZZ_TARGETS})
    set(binary ${CMAKE_BINARY_DIR}/fuzz/fuzz_${name})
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
