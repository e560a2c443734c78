# The Windows program's installer and its portable zip, made by CPack from a
# built Windows tree:
#   cpack -G NSIS    voskhod-<version>-win64.exe, the installer (Debian's nsis)
#   cpack -G ZIP     voskhod-<version>-win64.zip, the same files to run from
#                    a folder or a stick
# Both hold sunrise.exe (the window), sunrise-cli.exe (the command line),
# coordinates.html (the page of towns that the coordinates link opens) and
# places.tsv (the same places, found by name) side by side, with the
# licence. The installer puts them into
# Program Files\Voskhod, makes the Start-menu shortcut "Восход" to
# sunrise.exe and an uninstaller that the system's list of programs shows
# as "Восход". It speaks Russian, as the program does, whatever the
# system's language.

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_PACKAGE_NAME voskhod)
set(CPACK_PACKAGE_VENDOR "Voskhod maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Восход: восход и заход Солнца и сумерки для мореплавателей")
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_STRIP_FILES ON)
# The values below reach the installer's script as they are written here,
# quotation marks and backslashes included.
set(CPACK_VERBATIM_VARIABLES ON)

# The folder in Program Files has a plain ASCII name: paths to it survive
# every ANSI code page. Under a code page without Cyrillic (US settings) a
# Cyrillic folder name reaches the shortcut's target and the programs that
# take ANSI paths as question marks, and the shortcut then names no file.
# The Start-menu folder, the shortcut and the name in the list of programs
# are "Восход": those are names, not paths that a program must open.
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Voskhod")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Voskhod")
# The installer's pages name the program in quotation marks, as Russian
# writes an undeclined name ("мастер установки «Восход»").
set(CPACK_NSIS_PACKAGE_NAME "«Восход»")
set(CPACK_NSIS_DISPLAY_NAME "Восход")
set(CPACK_NSIS_INSTALLED_ICON_NAME sunrise.exe)
# The lifebuoy on the installer and the uninstaller too.
get_target_property(sunrise_icon sunrise_resources SUNRISE_ICON)
set(CPACK_NSIS_MUI_ICON "${sunrise_icon}")
set(CPACK_NSIS_MUI_UNIICON "${sunrise_icon}")

# The programs stand at the top of the installed folder, not in bin\; the
# shortcut "Восход" starts the window.
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_PACKAGE_EXECUTABLES "sunrise;Восход")

# The last page offers to start the window.
set(CPACK_NSIS_MUI_FINISHPAGE_RUN sunrise.exe)

# The licence page in Russian: an unofficial translation of the MIT licence,
# marked as such, followed by the English original that it translates. The
# page reads a text file as UTF-8 when it starts with a byte order mark, and
# wraps each paragraph to its own width, so the lines of a paragraph are
# joined.
string(ASCII 239 187 191 sunrise_utf8_bom)
file(READ ${PROJECT_SOURCE_DIR}/packaging/LICENSE.ru.txt sunrise_licence_ru)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE sunrise_licence_en)
string(REGEX REPLACE "([^\n])\n([^\n])" "\\1 \\2" sunrise_licence_text "${sunrise_licence_ru}${sunrise_licence_en}")
string(REPLACE "\n" "\r\n" sunrise_licence_text "${sunrise_licence_text}")
set(sunrise_licence ${PROJECT_BINARY_DIR}/packaging/LICENSE.ru-en.txt)
file(WRITE ${sunrise_licence}.new "${sunrise_utf8_bom}${sunrise_licence_text}")
file(COPY_FILE ${sunrise_licence}.new ${sunrise_licence} ONLY_IF_DIFFERENT)
set(CPACK_RESOURCE_FILE_LICENSE ${sunrise_licence})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/packaging/LICENSE.ru.txt ${PROJECT_SOURCE_DIR}/LICENSE)

# A 64-bit installer (the default stub is 32-bit x86, which a 64-bit Wine
# alone cannot start) that installs into the 64-bit Program Files; the
# Start-menu folder "Восход", without the quotation marks; the text of the
# box on the last page.
set(CPACK_NSIS_DEFINES "Target amd64-unicode
!define MUI_STARTMENUPAGE_DEFAULTFOLDER \"Восход\"
!define MUI_FINISHPAGE_RUN_TEXT \"Запустить «Восход»\"")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")

# Before it removes anything, the uninstaller looks for a running window:
# the window holds the mutex Local\Sunrise.Form1.<user name> for its life
# (src/win32/system_services.cpp), and its files cannot go while it runs.
# Nor can a program file that is open to run (the command line's, or a
# window of another user's), which no program can open for writing. For
# either it asks the user to close the program and tries again; cancelled,
# or run silently (/S), it removes nothing and ends with the code 2, so
# that it never says it succeeded while files stay. It then removes what the
# program leaves in its folder: the internet shortcut TEMP.URL of the
# coordinates link, which the program writes beside itself when it is
# installed into a folder outside Program Files that the user can write
# (the installer's folder page, or /D=). The folder itself then goes too,
# being empty.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "  System::Call 'advapi32::GetUserNameW(w .r1, *i 256) i .r0'
sunrise_running:
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w \"Local\\Sunrise.Form1.$1\") p .r0'
  StrCmp $0 0 sunrise_closed
  System::Call 'kernel32::CloseHandle(p r0)'
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \"«Восход» сейчас работает. Закройте его окно и нажмите «Повтор».\" /SD IDCANCEL IDRETRY sunrise_running
  SetErrorLevel 2
  Abort \"«Восход» работает: удаление отменено, ничего не удалено.\"
sunrise_closed:
  StrCpy $R0 sunrise.exe
sunrise_program:
  System::Call 'kernel32::CreateFileW(w \"$INSTDIR\\$R0\", i 0xC0000000, i 1, p 0, i 3, i 0, p 0) p .r0 ?e'
  Pop $2
  StrCmp $2 32 0 sunrise_program_free
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \"Программа $R0 из $INSTDIR сейчас работает. Закройте ее и нажмите «Повтор».\" /SD IDCANCEL IDRETRY sunrise_program
  SetErrorLevel 2
  Abort \"$R0 работает: удаление отменено, ничего не удалено.\"
sunrise_program_free:
  StrCmp $2 0 0 +2
  System::Call 'kernel32::CloseHandle(p r0)'
  StrCmp $R0 sunrise-cli.exe sunrise_programs_free
  StrCpy $R0 sunrise-cli.exe
  Goto sunrise_program
sunrise_programs_free:
  Delete \"$INSTDIR\\TEMP.URL\"")

# CPack's own script for the installer, with three changes: Russian its
# only language (CPack's lists some sixty, and the installer would take the
# system's), the uninstaller's Start-menu shortcut named in Russian, and the
# vendor's registry key removed once empty. The installer keeps the chosen
# Start-menu folder under Software\Voskhod maintainers\Voskhod, for the
# uninstaller to find the shortcuts; the uninstaller removes that key, which
# leaves its parent empty.
set(sunrise_nsis_template_dir ${PROJECT_BINARY_DIR}/nsis-template)
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in sunrise_nsis)
function(sunrise_nsis_change what pattern replacement)
  string(REGEX REPLACE "${pattern}" "${replacement}" changed "${sunrise_nsis}")
  if(changed STREQUAL sunrise_nsis)
    message(FATAL_ERROR "CPack's NSIS script has changed: cannot make ${what}")
  endif()
  set(sunrise_nsis "${changed}" PARENT_SCOPE)
endfunction()
sunrise_nsis_change("Russian the only language"
  "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+" "  !insertmacro MUI_LANGUAGE \"Russian\"\n")
sunrise_nsis_change("the uninstaller's shortcut Russian"
  "\\\\Uninstall\\.lnk\"" "\\\\Удалить «Восход».lnk\"")
# A file that cannot be deleted all the same (a program started meanwhile,
# or a file that another program holds open) is told, and the files are
# tried again; the
# uninstaller never goes on to say that it succeeded while files stay, and
# cancelled, or silent, it ends with the code 2 and keeps its entry in the
# list of programs. Once the files are gone it also removes the settings
# of the user who uninstalls (HKEY_CURRENT_USER\Software\Voskhod) and the
# TEMP.URL that the coordinates link writes into that user's temporary
# folder when the program lies in Program Files.
set(CPACK_NSIS_SUNRISE_BEFORE_FILES "sunrise_delete:
  ClearErrors")
set(CPACK_NSIS_SUNRISE_AFTER_FILES "  IfErrors 0 sunrise_deleted
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \"Не удалось удалить файлы «Восхода» из $INSTDIR: одна из его программ еще работает. Закройте ее и нажмите «Повтор».\" /SD IDCANCEL IDRETRY sunrise_delete
  SetErrorLevel 2
  Abort \"Удаление не завершено: файлы «Восхода» остались в $INSTDIR.\"
sunrise_deleted:
  DeleteRegKey HKCU \"Software\\Voskhod\"
  Delete \"$TEMP\\TEMP.URL\"")
sunrise_nsis_change("the files checked as they are deleted"
  "\n@CPACK_NSIS_DELETE_FILES@\n"
  "\n@CPACK_NSIS_SUNRISE_BEFORE_FILES@\n@CPACK_NSIS_DELETE_FILES@\n@CPACK_NSIS_SUNRISE_AFTER_FILES@\n")
sunrise_nsis_change("the vendor's key removed"
  "(\n  DeleteRegKey /ifempty SHCTX \"Software\\\\@CPACK_PACKAGE_VENDOR@\\\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n)"
  "\\1  DeleteRegKey /ifempty SHCTX \"Software\\\\@CPACK_PACKAGE_VENDOR@\"\n")
file(WRITE ${sunrise_nsis_template_dir}/NSIS.template.in.new "${sunrise_nsis}")
file(COPY_FILE ${sunrise_nsis_template_dir}/NSIS.template.in.new ${sunrise_nsis_template_dir}/NSIS.template.in
     ONLY_IF_DIFFERENT)
list(PREPEND CPACK_MODULE_PATH ${sunrise_nsis_template_dir})

include(CPack)
