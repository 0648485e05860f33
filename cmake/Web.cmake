# The browser build, configured with emcmake (tools/web.sh does it all): the same game compiled to
# WebAssembly against SDL2 libraries built for it, with the pictures and sounds of a native build and the
# font subset packed into the page's data file.

set(ZARTUGA_WEB_RESOURCES "" CACHE PATH "The resources the first screen needs (tools/web/stream_plan.py)")
set(ZARTUGA_WEB_PLAN "" CACHE FILEPATH "The plan of what streams in behind the first screen")
set(ZARTUGA_WEB_FONT "" CACHE FILEPATH "The font the page ships (the subset tools/web.sh makes)")
if(NOT IS_DIRECTORY "${ZARTUGA_WEB_RESOURCES}" OR NOT EXISTS "${ZARTUGA_WEB_FONT}")
  message(FATAL_ERROR "the browser build needs -DZARTUGA_WEB_RESOURCES=DIR and -DZARTUGA_WEB_FONT=FILE")
endif()
set(ZARTUGA_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(ZARTUGA_RUNTIME_SOURCE_DIR "/game" CACHE STRING "" FORCE)
set(ZARTUGA_RUNTIME_BUILD_DIR "/game" CACHE STRING "" FORCE)

set(ZARTUGA_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
# Optimised for size: the download is the page's start-up time (wasm-opt -Oz after it saved under 1 %).
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
# Exceptions are off by default in Emscripten; the game relies on them. The compat folder stands in for
# what its libc++ 13 lacks.
# Link-time optimisation drops what the page never calls across the game's own libraries.
target_compile_options(zartuga_options INTERFACE -fexceptions -flto
  "SHELL:-isystem ${ZARTUGA_WEB_DIR}/compat" -Wno-deprecated-experimental-coroutine)
target_link_options(zartuga_options INTERFACE -fexceptions -flto)

# SDL 2.26's browser audio calls these page functions, which Emscripten's own SDL port would pull in.
file(WRITE ${CMAKE_BINARY_DIR}/sdl-page-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(zartuga_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js -sFETCH=1
    # Only the WebGL extensions SDL's renderer uses: turning on every one the browser has costs the start a
    # long moment on a slow phone.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-page-functions.json"
    "SHELL:--shell-file ${ZARTUGA_WEB_DIR}/shell.html"
    "SHELL:--pre-js ${ZARTUGA_WEB_DIR}/storage.js"
    "SHELL:--pre-js ${ZARTUGA_WEB_DIR}/stream.js"
    "SHELL:--pre-js ${ZARTUGA_WEB_DIR}/page.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/game/assets"
    "SHELL:--preload-file ${ZARTUGA_WEB_RESOURCES}@/game/resources"
    "SHELL:--preload-file ${ZARTUGA_WEB_FONT}@/game/fonts/ZartugaSans.otf"
    "SHELL:--exclude-file *.generated")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${ZARTUGA_WEB_DIR}/shell.html ${ZARTUGA_WEB_DIR}/storage.js ${ZARTUGA_WEB_DIR}/stream.js ${ZARTUGA_WEB_DIR}/page.js ${ZARTUGA_WEB_FONT}
    ${ZARTUGA_WEB_PLAN})
endfunction()
