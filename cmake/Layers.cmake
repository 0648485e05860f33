# Every layer target checks, before it compiles, that its sources and the headers they reach include only
# what their folders may (cmake/layers.txt): a wrong-way include fails the build with the file, the line and
# the include. The check runs again when the table, a source or one of those headers changes.
function(zartuga_check_layer target)
  get_target_property(sources ${target} SOURCES)
  set(folder ${CMAKE_BINARY_DIR}/layers)
  list(JOIN sources "\n" listing)
  file(CONFIGURE OUTPUT ${folder}/${target}.sources CONTENT "${listing}\n")
  add_custom_command(
    OUTPUT ${folder}/${target}.checked
    COMMAND ${CMAKE_COMMAND} -DTABLE=${CMAKE_SOURCE_DIR}/cmake/layers.txt -DROOT=${CMAKE_SOURCE_DIR}
            -DSOURCES=${folder}/${target}.sources -DSTAMP=${folder}/${target}.checked
            -DDEPFILE=${folder}/${target}.d -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake ${CMAKE_SOURCE_DIR}/cmake/layers.txt
            ${folder}/${target}.sources
    DEPFILE ${folder}/${target}.d
    COMMENT "Checking the layers of ${target}'s includes"
    VERBATIM)
  add_custom_target(${target}_layers DEPENDS ${folder}/${target}.checked)
  add_dependencies(${target} ${target}_layers)
endfunction()

# zartuga_layer(name SOURCES files... LINKS libraries...): a layer's library, on the libraries below it,
# checked as above.
function(zartuga_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  add_library(${name} STATIC ${arg_SOURCES})
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  zartuga_check_layer(${name})
endfunction()
