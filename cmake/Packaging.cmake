# The Debian package "voskhod": the window program, the command-line program,
# the menu entry and the icon, the page of towns and their coordinates, the
# manual pages, the copyright and changelog and the metainfo, under /usr.
#   cpack -G DEB            (in a configured and built tree)
# The version is the project's.

set(CPACK_PACKAGE_NAME voskhod)
set(CPACK_PACKAGE_VENDOR "Voskhod maintainers")
set(CPACK_PACKAGE_CONTACT "Voskhod maintainers <maintainers@users.noreply.c-seed-1324a6a5.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sunrise, sunset and twilight calculator for navigators")
set(CPACK_PACKAGE_DESCRIPTION
"Voskhod (Восход) computes, for one date and one place, sunrise and sunset,
the beginning and end of civil, nautical and astronomical twilight, the
Sun's culmination, the length of the day, the Sun's declination and the
azimuth of sunrise, and the kind of day (polar night, polar day, white
nights). It writes a year report, one row a day, as HTML or CSV, and opens
a page of the world's towns and ports with their coordinates, made from the
GeoNames data, that needs no connection.
The window program is 'sunrise'; 'sunrise-cli' does the same from the
command line. The program speaks Russian:
Расчет восхода и захода Солнца и сумерек для мореплавателей.")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX ${SUNRISE_PACKAGE_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)

# dpkg-shlibdeps names the packages of the libraries the two programs link:
# Qt Widgets, Qt Svg (which draws the window's pictures), the C and C++
# runtimes, and the sanitizer runtimes when the tree is built with
# SUNRISE_SANITIZE. What the window loads only at run time it cannot see:
# the Qt platform plugins, and the fonts of its labels and fields, "Times New
# Roman" and "Arial", which fontconfig maps to Liberation.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation, tzdata")
# Qt's own texts (the fields' menu, the buttons of the message boxes) in
# Russian; without them they stay English. xdg-open hands the coordinates
# page to the user's browser outside a desktop that opens it itself.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")

# gzip: every dpkg reads it, and it is quick on the sanitized programs too.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)

include(CPack)
