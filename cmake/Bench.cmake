# Google Benchmark timings of the hot paths, meant for the release build:
#   cmake --build --preset release --target zartuga_bench && build/release/bench/zartuga_bench
# Not a test: timings depend on the machine, so nothing here is registered with ctest.

if(ZARTUGA_FUZZ)
  return() # an instrumented build times nothing worth knowing
endif()

find_package(benchmark QUIET)
if(NOT benchmark_FOUND)
  message(STATUS "Google Benchmark not found (Debian: libbenchmark-dev): zartuga_bench is not built")
  return()
endif()

add_executable(zartuga_bench
  bench/AutoplayBench.cpp
  bench/BattleFrameBench.cpp
  bench/BenchSetup.cpp
  bench/Main.cpp
  bench/ProfileBench.cpp
  bench/ReplayBench.cpp
  bench/RunLogBench.cpp
  bench/StartupBench.cpp
)
target_link_libraries(zartuga_bench PRIVATE zartuga_core zartuga_sdl benchmark::benchmark)
target_include_directories(zartuga_bench PRIVATE ${CMAKE_SOURCE_DIR}/bench)
set_target_properties(zartuga_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
# The battle screen is drawn with the generated pictures, as the game draws it.
add_dependencies(zartuga_bench zartuga_assets)
