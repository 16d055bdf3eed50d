# The reader's folders are layers: a folder includes headers of its own layer and of the
# layers below it, never of one above. Run as a script:
#   cmake -DSRC=<src dir> -DLAYERS=<layer,layer,...> [-DONLY=<layer>] -P folder_layers.cmake
# with LAYERS bottom up, comma-separated. Every include of a layer above is named as
# file:line, and the run fails. With ONLY, just that layer's folder is looked at (the
# check each layer's library runs before it is built).
cmake_minimum_required(VERSION 3.20)

if(NOT DEFINED SRC OR NOT DEFINED LAYERS)
  message(FATAL_ERROR "usage: cmake -DSRC=DIR -DLAYERS=a,b,... [-DONLY=layer] -P folder_layers.cmake")
endif()
string(REPLACE "," ";" layers "${LAYERS}")
get_filename_component(SRC "${SRC}" ABSOLUTE)
get_filename_component(src_name "${SRC}" NAME)

foreach(layer IN LISTS layers)
  if(NOT IS_DIRECTORY "${SRC}/${layer}")
    message(FATAL_ERROR "no folder ${layer} under ${SRC}")
  endif()
endforeach()

set(checked "${layers}")
if(DEFINED ONLY AND NOT ONLY STREQUAL "")
  set(checked "${ONLY}")
endif()

set(faults "")
foreach(layer IN LISTS checked)
  list(FIND layers "${layer}" rank)
  if(rank LESS 0)
    message(FATAL_ERROR "${layer} is not one of the layers ${LAYERS}")
  endif()
  # The layers a file of this folder must not include.
  math(EXPR first_above "${rank} + 1")
  list(LENGTH layers count)
  set(above "")
  if(first_above LESS count)
    list(SUBLIST layers ${first_above} -1 above)
  endif()
  file(GLOB files LIST_DIRECTORIES false RELATIVE "${SRC}" "${SRC}/${layer}/*")
  list(SORT files)
  foreach(file IN LISTS files)
    if(NOT file MATCHES "\\.(h|cpp|in)$")
      continue()
    endif()
    file(STRINGS "${SRC}/${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([a-z_]+)/")
        set(target "${CMAKE_MATCH_1}")
        if(target IN_LIST above)
          string(APPEND faults "\n  ${src_name}/${file}:${number}: ${layer} includes ${target}, a layer above it")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "upward include between the reader's layers (${LAYERS}):${faults}")
endif()
list(JOIN checked ", " names)
message(STATUS "layers ${names}: no include of a layer above")
