# The tools of tools/ for a cross build: built and run on the build machine,
# with its own compiler, as a project of their own in host-tools/ of the
# build tree. Gives what the native build's tools/coordinates_page gives:
# SUNRISE_COORDINATES_PAGE, the page of towns and their coordinates, made by
# the target coordinates_html; and the table of the Unicode dashes and
# spaces that the command line's character classes include on Windows
# (src/cli/CMakeLists.txt, which names the same place).

include(ExternalProject)

set(sunrise_host_tools ${PROJECT_BINARY_DIR}/host-tools)
set(SUNRISE_COORDINATES_PAGE ${sunrise_host_tools}/coordinates_page/coordinates.html)
set(SUNRISE_SEPARATOR_TABLE ${sunrise_host_tools}/unicode_separators/unicode_separators.inc)

# The build machine's compiler, whatever the cross build uses: the
# environment of CMake's own run names none, and no toolchain file is
# passed on.
ExternalProject_Add(host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
  BINARY_DIR ${sunrise_host_tools}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${SUNRISE_COORDINATES_PAGE} ${SUNRISE_SEPARATOR_TABLE}
  USES_TERMINAL_BUILD OFF)
# The window run from the build tree finds a copy beside its executable,
# as an installed one finds the page beside it.
set(page_beside_window)
if(TARGET sunrise)
  get_target_property(window_folder sunrise BINARY_DIR)
  set(page_beside_window ${window_folder}/coordinates.html)
  add_custom_command(OUTPUT ${page_beside_window}
    COMMAND ${CMAKE_COMMAND} -E copy ${SUNRISE_COORDINATES_PAGE} ${page_beside_window}
    DEPENDS host_tools ${SUNRISE_COORDINATES_PAGE}
    VERBATIM)
endif()
add_custom_target(coordinates_html ALL DEPENDS host_tools ${page_beside_window})

# Installed beside the programs, where the window finds it.
install(FILES ${SUNRISE_COORDINATES_PAGE} DESTINATION ${SUNRISE_DATA_DIR})
