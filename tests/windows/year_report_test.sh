#!/usr/bin/env bash
# The Year report picture (the seagull) of the Windows window under Wine,
# driven from outside by tests/windows/installed_window.cpp, in a fresh
# prefix on a virtual X server of its own, with the report folder C:\Sunrise:
# - missing, the report makes it and writes the file there, with no box;
#   there, a second report is appended to the same file;
# - under a Unix locale whose character set has no Cyrillic (LC_ALL=C),
#   Wine cannot make a file of the report's name: the box says that the
#   system refused the name, not that the folder is missing, and so does
#   sunrise-cli.exe --year-report.
#   year_report_test.sh WINE WINESERVER SUNRISE_EXE SUNRISE_CLI_EXE INSTALLED_WINDOW_EXE
set -euo pipefail
wine=$1 wineserver=$2 sunrise=$3 cli=$4 driver=$5

source "$(dirname "$0")/fresh_prefix.sh"

# Wine takes the character set of Unix file names from the locale a program
# starts under: C.UTF-8 holds every name, C only ASCII.
export LC_ALL=C.UTF-8
unset LANG LANGUAGE
timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the Wine prefix"
"$wineserver" -w

mkdir -p "$work/program"
cp "$sunrise" "$work/program/sunrise.exe"
cp "$driver" "$work/driver.exe"
drive() { timeout 120 "$wine" "$work/driver.exe" "$@"; }
folder=$WINEPREFIX/drive_c/Sunrise
rm -rf "$folder"

start() {
  "$wine" "$work/program/sunrise.exe" >/dev/null 2>&1 &
  program=$!
  drive type Text1=1 Text2=1 Text3=2024 Text4=55 Text7=45 Text9=N Text5=37 Text8=37 Text10=E Text6=3 >/dev/null ||
    fail "the fields could not be typed"
}
report() { drive click Image8 >/dev/null || fail "the Year report picture could not be clicked"; }
close() {
  drive close >/dev/null || fail "the window did not close"
  wait "$program" || true
  program=
}

# The one report file in C:\Sunrise once it holds `documents` whole
# documents and its journal is gone.
written_report() {
  local documents=$1 files
  for _ in $(seq 600); do
    files=("$folder"/*.html)
    if [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] && ! [ -e "${files[0]}-journal" ] &&
      [ "$(grep -c '</html>' "${files[0]}")" -eq "$documents" ]; then
      printf '%s' "${files[0]}"
      return 0
    fi
    sleep 0.2
  done
  fail "not one report of $documents documents in C:\\Sunrise: $(ls "$folder" 2>&1)"
}

start
report
file=$(written_report 1)
if said=$(drive box 2000); then fail "a box opened though the report was written: $said"; fi
echo "ok: C:\\Sunrise was made and the report written: $(basename "$file")"
report
written_report 2 >/dev/null
if said=$(drive box 2000); then fail "a box opened though the second report was written: $said"; fi
echo "ok: the second report was appended in the folder that was there"
close
rm -rf "$folder"

# Under LC_ALL=C the name is refused, whether the folder is made by the
# report or was there before it.
export LC_ALL=C
"$wineserver" -k 2>/dev/null || true
reason="Причина: в имени файла есть знаки, которых система не допускает."
for before in missing there; do
  if [ $before = there ]; then mkdir -p "$folder"; fi
  start
  report
  said=$(drive box 60000 | tr -d "\r") || fail "with the name refused no box came (C:\\Sunrise $before): $said"
  [ "$(sed -n 1p <<<"$said")" = "box: Не удалось записать файл!" ] &&
    [[ "$(sed -n 2p <<<"$said")" == 'C:\Sunrise\Восход и заход Солнца с 1.1.2024 на широте 55'?'75.html' ]] &&
    [ "$(sed -n 3p <<<"$said")" = "$reason" ] || fail "the box says (C:\\Sunrise $before): $said"
  [ -d "$folder" ] || fail "C:\\Sunrise was not made"
  close
  echo "ok: C:\\Sunrise $before, the refused name is told: ${said//$'\n'/ | }"
done

told=$(timeout 120 "$wine" "$cli" --day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N \
  --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --year-report 'C:\Sunrise\' 2>&1 | tr -d "\r") || true
grep -qxF "$reason" <<<"$told" || fail "sunrise-cli.exe --year-report says: $told"
echo "ok: sunrise-cli.exe tells the refused name too"
