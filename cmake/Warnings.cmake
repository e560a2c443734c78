# The warnings of the program's own code, as an interface target that its
# targets link. Warnings are errors in the development and CI presets
# (CMAKE_COMPILE_WARNING_AS_ERROR), not for packagers.
add_library(sunrise_warnings INTERFACE)
target_compile_options(sunrise_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
