# The game's pictures and sounds are painted and composed by our own generator at build time, into
# ${CMAKE_BINARY_DIR}/resources (never into the source tree). They are remade only when the generator or the
# content tables change: the stamp file records the last run.

pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
find_package(Threads REQUIRED)

set(ZARTUGA_ASSETGEN_SOURCES
  tools/art/Beasts.cpp
  tools/art/Bestiary.cpp
  tools/art/Canvas.cpp
  tools/art/Creatures.cpp
  tools/art/Effects.cpp
  tools/art/Frames.cpp
  tools/art/Glyphs.cpp
  tools/art/Heads.cpp
  tools/art/Icons.cpp
  tools/art/Maps.cpp
  tools/art/Parts.cpp
  tools/art/Pen.cpp
  tools/audio/Music.cpp
  tools/audio/Sounds.cpp
  tools/audio/Synth.cpp
  tools/generate/Catalogue.cpp
  tools/generate/Tables.cpp
)

# The generator is always optimised and never sanitised: it must finish in seconds in every build type.
add_library(zartuga_assetlib STATIC ${ZARTUGA_ASSETGEN_SOURCES})
target_include_directories(zartuga_assetlib PUBLIC ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(zartuga_assetlib PUBLIC PkgConfig::CAIRO Threads::Threads)
target_compile_options(zartuga_assetlib PRIVATE -Wall -Wextra -Wpedantic -O2)

add_executable(zartuga_assetgen tools/generate/Main.cpp)
target_link_libraries(zartuga_assetgen PRIVATE zartuga_assetlib)
target_compile_options(zartuga_assetgen PRIVATE -Wall -Wextra -Wpedantic -O2)

file(GLOB ZARTUGA_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/CSV/*.csv)
set(ZARTUGA_ASSETS_STAMP ${CMAKE_BINARY_DIR}/resources/.generated)
add_custom_command(
  OUTPUT ${ZARTUGA_ASSETS_STAMP}
  COMMAND zartuga_assetgen --tables ${CMAKE_SOURCE_DIR}/assets/CSV --out ${CMAKE_BINARY_DIR}/resources
          --contact ${CMAKE_BINARY_DIR}/contact
  COMMAND ${CMAKE_COMMAND} -E touch ${ZARTUGA_ASSETS_STAMP}
  DEPENDS zartuga_assetgen ${ZARTUGA_TABLES}
  COMMENT "Painting the game's pictures and composing its sounds"
  VERBATIM)
add_custom_target(zartuga_assets ALL DEPENDS ${ZARTUGA_ASSETS_STAMP})

# The game target is declared after this file is included.
cmake_language(DEFER CALL add_dependencies zartuga zartuga_assets)

if(ZARTUGA_BUILD_TESTS)
  function(zartuga_add_asset_tests)
    find_package(GTest REQUIRED)
    include(GoogleTest)
    add_executable(zartuga_assetgen_tests tests/tools/AssetGenTest.cpp)
    target_link_libraries(zartuga_assetgen_tests PRIVATE zartuga_assetlib GTest::gtest GTest::gtest_main)
    target_compile_options(zartuga_assetgen_tests PRIVATE -Wall -Wextra -Wpedantic)
    target_compile_definitions(zartuga_assetgen_tests PRIVATE ZARTUGA_TABLES_DIR="${CMAKE_SOURCE_DIR}/assets/CSV")
    gtest_discover_tests(zartuga_assetgen_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS tools)
  endfunction()
  cmake_language(DEFER CALL zartuga_add_asset_tests)
endif()
