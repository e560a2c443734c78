# ERFA, the IAU's fundamental-astronomy routines, for the almanac, as the
# target Erfa::erfa. Debian's liberfa-dev gives it for Linux; a Windows
# build compiles the same release from Debian's source package, which
# ./scripts/windows fetches into the folder SUNRISE_ERFA_SOURCE.
if(TARGET Erfa::erfa)
  return()
endif()

if(CMAKE_CROSSCOMPILING)
  set(SUNRISE_ERFA_SOURCE "" CACHE PATH "ERFA's source folder (Debian's source package erfa, unpacked)")
  if(NOT EXISTS "${SUNRISE_ERFA_SOURCE}/src/erfa.h")
    message(FATAL_ERROR "ERFA's source is not in '${SUNRISE_ERFA_SOURCE}': ./scripts/windows fetches it "
                        "(apt-get source erfa) before it configures the tree")
  endif()
  enable_language(C)
  file(GLOB sunrise_erfa_sources ${SUNRISE_ERFA_SOURCE}/src/*.c)
  # The library's own test program is not part of it, nor its version
  # functions, which want the configure script's header.
  list(FILTER sunrise_erfa_sources EXCLUDE REGEX "/(t_erfa_c[^/]*|erfaversion)\\.c$")
  add_library(sunrise_erfa STATIC ${sunrise_erfa_sources})
  target_include_directories(sunrise_erfa SYSTEM PUBLIC ${SUNRISE_ERFA_SOURCE}/src)
  # The library's code, not the program's: its own warnings, and its
  # arithmetic as the program's, without contraction.
  set_target_properties(sunrise_erfa PROPERTIES COMPILE_WARNING_AS_ERROR OFF C_STANDARD 99)
  target_compile_options(sunrise_erfa PRIVATE -w -ffp-contract=off)
  add_library(Erfa::erfa ALIAS sunrise_erfa)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ERFA REQUIRED IMPORTED_TARGET erfa)
  add_library(Erfa::erfa ALIAS PkgConfig::ERFA)
endif()
