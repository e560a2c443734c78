# Running the Windows programs of a cross build under Wine. Every program the
# build or CTest runs, and GoogleTest's listing of the tests too, goes
# through wine-run in the build tree, which keeps the tree's own Wine prefix
# (wine-prefix/, made on first use) and silences Wine's diagnostics;
# wine-end ends the prefix's Wine server and what still runs in it.

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(STATUS "No Wine: the Windows programs are built but not tested")
  return()
endif()

set(SUNRISE_WINE ${CMAKE_CROSSCOMPILING_EMULATOR})
set(SUNRISE_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
get_filename_component(wine_dir ${SUNRISE_WINE} DIRECTORY)
find_program(SUNRISE_WINESERVER NAMES wineserver PATHS ${wine_dir} /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
foreach(script wine-run wine-end)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${script}.in ${PROJECT_BINARY_DIR}/${script} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
