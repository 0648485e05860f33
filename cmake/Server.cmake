# The leaderboard service: its own library on the game's rules library, the server executable, and (for the
# tests) the same server with a scripted replay.

pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
find_package(OpenSSL REQUIRED)

set(ZARTUGA_SERVER_SOURCES
  src/server/Api.cpp
  src/server/BoardClock.cpp
  src/server/ContentTables.cpp
  src/server/Foresight.cpp
  src/server/GroupCommit.cpp
  src/server/HttpServer.cpp
  src/server/KnownSecrets.cpp
  src/server/PostgresStorage.cpp
  src/server/RateLimiter.cpp
  src/server/ReportVerifier.cpp
  src/server/RunReport.cpp
  src/server/Secrets.cpp
  src/server/ServerMain.cpp
  src/server/ServerOptions.cpp
  src/server/SqlQueries.cpp
  src/server/SqliteStorage.cpp
  src/server/SqlStorage.cpp
  src/server/VerifyPool.cpp
)

add_library(zartuga_server STATIC ${ZARTUGA_SERVER_SOURCES})
target_link_libraries(zartuga_server PUBLIC zartuga_core PkgConfig::HTTPLIB PkgConfig::SQLITE3 PkgConfig::LIBPQ
                                            OpenSSL::Crypto)

add_executable(zartuga-server src/server/main.cpp src/server/ReplayWiring.cpp)
target_link_libraries(zartuga-server PRIVATE zartuga_server)
# A replay makes and frees thousands of small objects; jemalloc's per-thread caches take about 6% off a
# replay against glibc's allocator here (bash tools/replay-figures.sh). The sanitizers bring their own.
if(NOT ZARTUGA_SANITIZE)
  pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
  target_link_libraries(zartuga-server PRIVATE PkgConfig::JEMALLOC)
endif()

# The storage at a million players and a report's commit, with percentiles (release build; not a test):
#   cmake --build --preset release --target zartuga_server_bench && build/release/bench/zartuga_server_bench
add_executable(zartuga_server_bench bench/ServerBench.cpp)
target_link_libraries(zartuga_server_bench PRIVATE zartuga_server)
set_target_properties(zartuga_server_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
