# Cross build for 64-bit Windows with Debian's MinGW-w64 (GCC 12, the
# "posix" thread model: the "win32" one has no std::thread or std::mutex).
#   cmake --preset windows
# Programs are linked statically, so no MinGW DLL has to stand beside them,
# and run under Wine when CMake or CTest runs them.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SUNRISE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SUNRISE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SUNRISE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${SUNRISE_MINGW_PREFIX}-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${SUNRISE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread go into every executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 package puts its loader outside PATH; the wine package
# adds a "wine" wrapper on PATH that picks it.
find_program(SUNRISE_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(SUNRISE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SUNRISE_WINE})
endif()
