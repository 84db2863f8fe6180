# One set of warnings for every target of the project: libraries, executables, tests, benchmarks and
# the fuzz targets. Designated initializers leave defaulted members out on purpose, so that check stays
# off; GCC 12's -Wrestrict misreads "text" + std::string inside libstdc++.
if(NOT TARGET cw_warnings)
  add_library(cw_warnings INTERFACE)
  target_compile_options(cw_warnings INTERFACE -Wall -Wextra -Wno-missing-field-initializers
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endif()
