#!/bin/sh
# The window program answers its own options without a display, and where
# it has none or cannot reach one it says so in Russian with status 1
# rather than aborting:
#   help         --help prints the usage
#   version      both programs print the project's version
#   no-display   DISPLAY unset
#   unreachable  DISPLAY names a display that is not there
#
#   without_a_display_test.sh CASE WINDOW [CLI VERSION]
set -u
case_name=${1:?the case}
window=${2:?the sunrise program}

# The window program with no display of any kind, or with the one given.
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

case $case_name in
  help)
    bare "$window" --help | grep -q '^Вызов: sunrise ' || { echo "no usage"; exit 1; }
    ;;
  version)
    cli=${3:?the sunrise-cli program}
    version=${4:?the version}
    got=$(bare "$window" --version)
    test "$got" = "sunrise $version" || { echo "window: $got"; exit 1; }
    got=$("$cli" --version)
    test "$got" = "sunrise-cli $version" || { echo "command line: $got"; exit 1; }
    ;;
  no-display)
    err=$(bare "$window" 2>&1 </dev/null)
    status=$?
    test $status -eq 1 && test "$err" = 'Окно программы открыть негде: дисплей не задан (переменная DISPLAY пуста). Запустите sunrise в графическом сеансе; расчеты без окна делает sunrise-cli.' \
      || { echo "status $status: $err"; exit 1; }
    ;;
  unreachable)
    err=$(bare DISPLAY=/nonexistent/display:0 "$window" 2>&1 </dev/null)
    status=$?
    test $status -eq 1 && echo "$err" | grep -q '^Окно программы открыть не удалось: дисплей «/nonexistent/display:0» недоступен' \
      || { echo "status $status: $err"; exit 1; }
    ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac
