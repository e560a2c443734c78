# The Windows program's installer and its portable zip, made by CPack from a
# built Windows tree:
#   cpack -G NSIS    voskhod-<version>-win64.exe, the installer (Debian's nsis)
#   cpack -G ZIP     voskhod-<version>-win64.zip, the same files to run from
#                    a folder or a stick
# Both hold sunrise.exe (the window) and sunrise-cli.exe (the command line)
# side by side, with the licence. The installer puts them into
# Program Files\Восход, makes the Start-menu shortcut "Восход" to
# sunrise.exe and an uninstaller that the system's list of programs shows.

install(TARGETS sunrise sunrise-cli RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_PACKAGE_NAME voskhod)
set(CPACK_PACKAGE_VENDOR "Voskhod maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Восход: восход и заход Солнца и сумерки для мореплавателей")
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

# The folder in Program Files and in the Start menu, and the name in the
# list of programs. The installer's script is UTF-8 (CPack's template starts
# with a byte order mark), so the Cyrillic names reach the system exactly.
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Восход")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Voskhod")
set(CPACK_NSIS_PACKAGE_NAME "Восход")
set(CPACK_NSIS_DISPLAY_NAME "Восход")
set(CPACK_NSIS_INSTALLED_ICON_NAME sunrise.exe)
# The lifebuoy on the installer and the uninstaller too.
if(SUNRISE_WIN32_ART)
  set(CPACK_NSIS_MUI_ICON "${SUNRISE_WIN32_ART}/lifebuoy.ico")
  set(CPACK_NSIS_MUI_UNIICON "${SUNRISE_WIN32_ART}/lifebuoy.ico")
endif()

# The programs stand at the top of the installed folder, not in bin\; the
# shortcut "Восход" starts the window.
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES "sunrise;Восход")

# A 64-bit installer (the default stub is 32-bit x86, which a 64-bit Wine
# alone cannot start) that installs into the 64-bit Program Files.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")

include(CPack)
