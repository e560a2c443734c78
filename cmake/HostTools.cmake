# The tools of tools/ for a cross build: built and run on the build machine,
# with its own compiler, as a project of their own in host-tools/ of the
# build tree. Gives what the native build's tools/coordinates_page gives:
# SUNRISE_COORDINATES_PAGE, the page of towns and their coordinates, and
# SUNRISE_PLACES_FILE, the list of places found by name, made by the target
# coordinates_html; and the table of the Unicode dashes and
# spaces that the command line's character classes include on Windows
# (src/cli/CMakeLists.txt, which names the same place).

include(ExternalProject)

set(sunrise_host_tools ${PROJECT_BINARY_DIR}/host-tools)
set(SUNRISE_COORDINATES_PAGE ${sunrise_host_tools}/coordinates_page/coordinates.html)
set(SUNRISE_PLACES_FILE ${sunrise_host_tools}/coordinates_page/places.tsv)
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
  BUILD_BYPRODUCTS ${SUNRISE_COORDINATES_PAGE} ${SUNRISE_PLACES_FILE} ${SUNRISE_SEPARATOR_TABLE}
  USES_TERMINAL_BUILD OFF)
# The programs run from the build tree find a copy beside their
# executables, as installed ones find the files beside them.
set(files_beside_programs)
foreach(program sunrise sunrise-cli)
  if(TARGET ${program})
    get_target_property(program_folder ${program} BINARY_DIR)
    foreach(file ${SUNRISE_COORDINATES_PAGE} ${SUNRISE_PLACES_FILE})
      get_filename_component(name ${file} NAME)
      if(NOT "${program_folder}/${name}" IN_LIST files_beside_programs)
        add_custom_command(OUTPUT ${program_folder}/${name}
          COMMAND ${CMAKE_COMMAND} -E copy ${file} ${program_folder}/${name}
          DEPENDS host_tools ${file}
          VERBATIM)
        list(APPEND files_beside_programs ${program_folder}/${name})
      endif()
    endforeach()
  endif()
endforeach()
add_custom_target(coordinates_html ALL DEPENDS host_tools ${files_beside_programs})

# Installed beside the programs, where they find them.
install(FILES ${SUNRISE_COORDINATES_PAGE} ${SUNRISE_PLACES_FILE} DESTINATION ${SUNRISE_DATA_DIR})
