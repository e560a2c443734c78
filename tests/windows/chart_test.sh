#!/usr/bin/env bash
# "График на год" of the Windows window under Wine, driven from outside by
# tests/windows/installed_window.cpp, in a fresh prefix on a virtual X
# server of its own:
# - in a fresh prefix, which has no program for .svg files, the chart is
#   written and a box names its path; after OK the program runs on;
# - with a program registered for .svg (installed_window record, which
#   writes down the path it is given), that program gets the chart's path
#   and no box opens.
#   chart_test.sh WINE WINESERVER SUNRISE_EXE INSTALLED_WINDOW_EXE
set -euo pipefail
wine=$1 wineserver=$2 sunrise=$3 driver=$4

source "$(dirname "$0")/fresh_prefix.sh"

timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the Wine prefix"
# No browser of the machine's is ever started from the prefix.
"$wine" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d true /f >/dev/null 2>&1
"$wineserver" -w

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
mkdir -p "$work/program"
cp "$sunrise" "$work/program/sunrise.exe"
cp "$driver" "$work/driver.exe"
drive() { timeout 120 "$wine" "$work/driver.exe" "$@"; }

# Starts the window, types the worked example (1 January 2024 at
# 55°45′ N 37°37′ E, zone 3) and chooses "График на год".
chart() {
  "$wine" "$work/program/sunrise.exe" >/dev/null 2>&1 &
  program=$!
  drive type Text1=1 Text2=1 Text3=2024 Text4=55 Text7=45 Text9=N Text5=37 Text8=37 Text10=E Text6=3 >/dev/null ||
    fail "the fields could not be typed"
  drive menu 0 >/dev/null || fail "\"График на год\" could not be chosen"
}
close() {
  drive close >/dev/null || fail "the window did not close"
  wait "$program" || true
  program=
}

# The chart that the program wrote: the one .svg in C:\Sunrise.
written_chart() {
  local charts=("$WINEPREFIX/drive_c/Sunrise"/*.svg)
  [ ${#charts[@]} -eq 1 ] && [ -f "${charts[0]}" ] || fail "not one chart in C:\\Sunrise: $(ls "$WINEPREFIX/drive_c/Sunrise" 2>&1)"
  printf '%s' "${charts[0]}"
}

# A fresh prefix: no program for .svg.
chart
said=$(drive box 60000 | tr -d "\r") || fail "with no program for .svg files no box came: $said"
file=$(written_chart)
expected="box: Не удалось открыть график на год программой для файлов SVG. График записан в файл
C:\\Sunrise\\$(basename "$file")"
[ "$said" = "$expected" ] || fail "the box says: $said"
sleep 1
drive wait >/dev/null || fail "after OK the window is gone"
echo "ok: with no program for .svg files the box names the chart: ${said//$'\n'/ | }"
close
rm -f "$file"

# A program registered for .svg gets the chart's path.
"$wine" reg add 'HKCR\svgfile\shell\open\command' /ve /t REG_SZ \
  /d "\"$(windows_path "$work/driver.exe")\" record \"$(windows_path "$work/opened.txt")\" \"%1\"" /f >/dev/null 2>&1 ||
  fail "a program for .svg could not be registered"
"$wineserver" -w
chart
for _ in $(seq 300); do [ -s "$work/opened.txt" ] && break; sleep 0.1; done
[ -s "$work/opened.txt" ] || fail "the program registered for .svg got nothing"
file=$(written_chart)
opened=$(tr -d '\r' <"$work/opened.txt")
[ "$opened" = "C:\\Sunrise\\$(basename "$file")" ] || fail "the program registered for .svg got \"$opened\", not the chart $file"
if said=$(drive box 2000); then fail "a box opened though the chart was opened: $said"; fi
close
echo "ok: the program registered for .svg got $opened"
