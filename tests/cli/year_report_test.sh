#!/bin/sh
# The Year report from the command line, for one place and date given as
# the program's options:
#   path        the report is written into the folder given, and its path,
#               named after the latitude with the decimal comma, is printed
#   csv         --csv prints the table: a header and one row a day
#   unwritable  a folder that cannot be made gives status 1 and the
#               failure text on standard error, with the file's path
#
#   year_report_test.sh CASE CLI OPTION...
set -u
case_name=${1:?the case}
cli=${2:?the sunrise-cli program}
shift 2

case $case_name in
  path)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    path=$("$cli" "$@" --decimal-sep=, --year-report="$work/Sunrise") || { echo "status $?"; exit 1; }
    case $path in
      "$work"/Sunrise/*55,75.html) ;;
      *) echo "printed path: $path"; exit 1 ;;
    esac
    test -s "$path" || { echo "no report at $path"; exit 1; }
    ;;
  csv)
    rows=$("$cli" "$@" --year-report --csv | wc -l)
    test "$rows" -eq 367 || { echo "$rows lines"; exit 1; }
    ;;
  unwritable)
    folder=/nonexistent-folder/Sunrise
    err=$("$cli" "$@" --year-report=$folder 2>&1 >/dev/null)
    status=$?
    test $status -eq 1 || { echo "status $status"; exit 1; }
    case $err in
      "Не удалось записать файл: $folder/"*) ;;
      *) echo "message: $err"; exit 1 ;;
    esac
    ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac
