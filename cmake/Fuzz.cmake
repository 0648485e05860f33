# libFuzzer targets for what the game reads from outside: the content tables, the player's save file, the
# suspended run's file and the run log.
# They need clang and their own build folder, since every object of the core is instrumented:
#   CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DZARTUGA_FUZZ=ON -DZARTUGA_BUILD_TESTS=OFF
# or `cmake --preset fuzz`.

if(NOT ZARTUGA_FUZZ)
  return()
endif()

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "ZARTUGA_FUZZ needs clang (libFuzzer), e.g. CC=clang-14 CXX=clang++-14")
endif()
if(ZARTUGA_SANITIZE)
  message(FATAL_ERROR "ZARTUGA_FUZZ brings its own sanitizers; leave ZARTUGA_SANITIZE off")
endif()

# Every target that links the core gets coverage and both sanitizers, so a finding points into the game's own
# code; undefined behaviour aborts, or libFuzzer would not count it. clang 14 cannot assemble the function-type
# check around coroutine frames ("Cannot represent a difference across sections"), so that one check is off.
target_compile_options(zartuga_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                                 -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g)
target_link_options(zartuga_options INTERFACE -fsanitize=address,undefined)

function(zartuga_add_fuzzer name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE zartuga_core)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

zartuga_add_fuzzer(zartuga_fuzz_tables fuzz/FuzzTables.cpp)
zartuga_add_fuzzer(zartuga_fuzz_save fuzz/FuzzSaveFile.cpp)
zartuga_add_fuzzer(zartuga_fuzz_suspended_run fuzz/FuzzSuspendedRun.cpp)
zartuga_add_fuzzer(zartuga_fuzz_history fuzz/FuzzHistory.cpp)
add_custom_target(zartuga_fuzzers DEPENDS zartuga_fuzz_tables zartuga_fuzz_save zartuga_fuzz_suspended_run
                                          zartuga_fuzz_history)
