# The window's pictures as the engine's table has them (kPictures in
# src/window/controls.h, one row per picture in the order of the Picture
# values), read by CMake so that the table is written once.
#
# sunrise_picture_table(OUT): OUT is a list of rows "control drawing width
# height look", the size in pixels at 96 DPI (15 twips a pixel, as
# sunrise::pixels counts) and the look "plain", "mirrored", "grey" or
# "mirrored-grey".
# A table CMake cannot read stops the configuration rather than leave a
# picture out.
function(sunrise_picture_table out)
  set(header ${PROJECT_SOURCE_DIR}/src/window/controls.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(READ ${header} text)
  string(FIND "${text}" "kPictures = {{" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${header}: no table kPictures = {{ ... }};")
  endif()
  string(SUBSTRING "${text}" ${start} -1 table)
  string(FIND "${table}" "}};" end)
  if(end EQUAL -1)
    message(FATAL_ERROR "${header}: the table kPictures has no end }};")
  endif()
  string(SUBSTRING "${table}" 0 ${end} table)
  # Everything after the row's first nine members (the tooltip, the
  # pointer) may stand on the next line.
  string(REGEX REPLACE "[ \t\r\n]+" " " table "${table}")
  set(number "-?[0-9]+")
  set(flag "(true|false)")
  set(row_pattern "{ ?Picture::[A-Za-z0-9]+, \"([A-Za-z0-9]+)\", ${number}, ${number}, ([0-9]+), ([0-9]+), Art::([a-z]+), ${flag}, ${flag},")
  string(REGEX MATCHALL "{ ?Picture::[^{}]*}" written "${table}")
  set(rows)
  foreach(row IN LISTS written)
    if(NOT row MATCHES "${row_pattern}")
      message(FATAL_ERROR "${header}: a row of kPictures CMake cannot read: ${row}")
    endif()
    set(look plain)
    if(CMAKE_MATCH_5 STREQUAL "true" AND CMAKE_MATCH_6 STREQUAL "true")
      set(look mirrored-grey)
    elseif(CMAKE_MATCH_5 STREQUAL "true")
      set(look mirrored)
    elseif(CMAKE_MATCH_6 STREQUAL "true")
      set(look grey)
    endif()
    math(EXPR width "${CMAKE_MATCH_2} / 15")
    math(EXPR height "${CMAKE_MATCH_3} / 15")
    list(APPEND rows "${CMAKE_MATCH_1} ${CMAKE_MATCH_4} ${width} ${height} ${look}")
  endforeach()
  list(LENGTH rows count)
  if(NOT text MATCHES "kPictureCount = ([0-9]+);" OR NOT count EQUAL CMAKE_MATCH_1)
    message(FATAL_ERROR "${header}: CMake read ${count} rows of kPictures, not kPictureCount")
  endif()
  set(${out} ${rows} PARENT_SCOPE)
endfunction()
