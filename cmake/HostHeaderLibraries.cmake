# CLI11, nlohmann/json and Boost's Asio and Beast are headers alone, the same for every target, but
# Debian ships them for the build machine only: in /usr/include, beside the
# C library's headers, which a cross compiler must not see. A cross build
# links their folders into one folder of its own tree and gives the
# compiler that one, under the targets their packages would have made.

function(sunrise_host_header_library target header folder)
  find_path(dir ${header} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT dir)
    message(FATAL_ERROR "${header} not found in /usr/include: install its Debian package")
  endif()
  set(headers ${PROJECT_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${headers})
  file(CREATE_LINK ${dir}/${folder} ${headers}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${headers})
  unset(dir CACHE)
endfunction()

sunrise_host_header_library(CLI11::CLI11 CLI/CLI.hpp CLI)
sunrise_host_header_library(nlohmann_json::nlohmann_json nlohmann/json.hpp nlohmann)
sunrise_host_header_library(Boost::headers boost/version.hpp boost)
