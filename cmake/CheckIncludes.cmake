# Refuses an include that runs against the layers (cmake/layers.txt): run by the build for each layer target,
#   cmake -DTABLE=layers.txt -DROOT=<source dir> -DSOURCES=<file listing the target's sources> -DSTAMP=<file>
#         -DDEPFILE=<file> -P CheckIncludes.cmake
# It reads the target's sources and every header of the project they reach, and stops at the first include a
# file's folder may not make, naming the file, the line and the include.

cmake_minimum_required(VERSION 3.25)

# The folder an include or a file belongs to: its first folder, the backend's for platform/<backend>/.
function(layer_of path out)
  string(REGEX REPLACE "^(src|tools)/" "" path "${path}")
  if(path MATCHES "^platform/([^/]+)/")
    set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The table: for each folder, the folders and single headers it may include.
file(STRINGS "${TABLE}" table_lines)
set(current "")
foreach(line IN LISTS table_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  if(line MATCHES "^([a-z/]+):(.*)$")
    set(current "${CMAKE_MATCH_1}")
    set(line "${CMAKE_MATCH_2}")
    set(allowed_${current} "${current}")
    list(APPEND folders "${current}")
  endif()
  string(REGEX MATCHALL "[^ \t]+" items "${line}")
  if(items AND current STREQUAL "")
    message(FATAL_ERROR "${TABLE}: an entry before any folder: ${line}")
  endif()
  list(APPEND allowed_${current} ${items})
endforeach()

file(STRINGS "${SOURCES}" pending)
set(seen "")
while(pending)
  list(POP_FRONT pending file)
  if(file IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${file}")
  layer_of("${file}" own)
  if(NOT own IN_LIST folders)
    message(FATAL_ERROR "${file}: its folder (${own}) has no line in ${TABLE}")
  endif()
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "\"([^\"]+)\"" quoted "${line}")
    set(include "${CMAKE_MATCH_1}")
    layer_of("${include}" target)
    if(target STREQUAL "")
      continue() # beside the file itself
    endif()
    if(NOT target IN_LIST allowed_${own} AND NOT include IN_LIST allowed_${own})
      # The line number, for the message: only a refused include costs the second read.
      file(STRINGS "${ROOT}/${file}" all_lines)
      list(FIND all_lines "${line}" index)
      math(EXPR number "${index} + 1")
      # One line in the compilers' form, so an editor jumps to it; the stop itself says no more.
      message(NOTICE "${file}:${number}: error: ${own} may not include \"${include}\" (${target}; see "
                     "cmake/layers.txt)")
      message(FATAL_ERROR "a wrong-way include")
    endif()
    # Every header of the project it reaches is checked too, each by its own folder's line.
    foreach(root src tools)
      if(EXISTS "${ROOT}/${root}/${include}")
        list(APPEND pending "${root}/${include}")
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

set(deps "${TABLE}")
foreach(file IN LISTS seen)
  string(APPEND deps " \\\n  ${ROOT}/${file}")
endforeach()
file(WRITE "${DEPFILE}" "${STAMP}: ${deps}\n")
file(TOUCH "${STAMP}")
