#!/usr/bin/env bash
# Runs the window test program (tests/win32/window_test.cpp) on sunrise.exe
# in a fresh Wine prefix, on Wine's virtual desktop (where Wine draws the
# window's frame and caption itself, so the painted caption can be read)
# under a virtual X server, with Russian regional settings (the comma as
# decimal separator). Prints what the test program found, and keeps it in
# REPORT_COPY when given. DPI sets the screen's dots per inch (96 unless
# given). LANGUAGE "en" has the program remember English as its language
# before it starts, and the test expect its texts in English. The prefix has
# none of Microsoft's fonts, and no replacements.
#   window_test.sh WINE WINESERVER WINDOW_TEST_EXE SUNRISE_EXE [REPORT_COPY [DPI [LANGUAGE]]]
# Exits with the test program's status: 0 passed, 1 failed, 77 skipped
# (the main window has no controls yet, or Xvfb is missing).
set -euo pipefail

wine=$1 wineserver=$2 window_test=$3 sunrise=$4 report_copy=${5:-} dpi=${6:-96} language=${7:-ru}
if [ -n "$report_copy" ]; then rm -f "$report_copy"; fi

if [ -z "${SUNRISE_IN_XVFB:-}" ]; then
  export SUNRISE_IN_XVFB=1
  exec "$(dirname "$0")/../on_a_display.sh" 1600x1200x24 "$0" "$@"
fi

tmp=$(mktemp -d)
export WINEPREFIX=$tmp/prefix WINEDEBUG=-all
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$tmp"' EXIT
# Wine takes its regional settings from the locale variables as a program
# starts (the Unix locale itself need not be installed).
russian=(env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8)

mkdir -p "$WINEPREFIX"
"${russian[@]}" timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || { echo "wineboot could not make the Wine prefix"; exit 1; }
# Windows knows file: as an address scheme that an internet shortcut opens;
# a fresh Wine prefix does not, and the link would then fail before it
# writes its shortcut.
"${russian[@]}" "$wine" reg add 'HKCR\file' /v 'URL Protocol' /t REG_SZ /d '' /f >/dev/null 2>&1 ||
  { echo "file: could not be made an address scheme"; exit 1; }
if [ "$dpi" != 96 ]; then
  "${russian[@]}" timeout 300 "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >/dev/null 2>&1 || { echo "the screen's dots per inch could not be set"; exit 1; }
  "$wineserver" -w
fi

if [ "$language" != ru ]; then
  "${russian[@]}" timeout 300 "$wine" reg add 'HKCU\Software\Voskhod' /v language /t REG_SZ /d "$language" /f \
    >/dev/null 2>&1 || { echo "the program's language could not be set"; exit 1; }
  "$wineserver" -w
fi

# The programs and the report by the names Wine's programs see them under.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
report=$tmp/report.txt
"${russian[@]}" timeout 300 "$wine" explorer /desktop=sunrise-test,$((1000 * dpi / 96))x$((700 * dpi / 96)) \
  "$(windows_path "$window_test")" "$(windows_path "$sunrise")" "$(windows_path "$report")" >/dev/null 2>&1 &
desktop=$!
# Wine's desktop lingers for a while after its last program; the prefix is
# ended as soon as the report is whole.
while kill -0 "$desktop" 2>/dev/null && ! grep -q '^status ' "$report" 2>/dev/null; do sleep 0.2; done
"$wineserver" -k 2>/dev/null || true
wait "$desktop" || true

if [ ! -s "$report" ]; then
  echo "the window test program wrote no report" | tee "${report_copy:-/dev/null}"
  exit 1
fi
cat "$report"
if [ -n "$report_copy" ]; then cp "$report" "$report_copy"; fi
status=$(sed -n 's/^status \([0-9]*\)$/\1/p' "$report" | tail -n 1)
# The results are compared in the regional settings' separator; with the
# Russian settings that is the comma, or the settings did not reach Wine.
separator=$(sed -n "s/^the regional settings' decimal separator is //p" "$report")
if [ -n "$separator" ] && [ "$separator" != '","' ]; then
  echo "FAIL  the Russian regional settings give the separator $separator, not \",\""
  exit 1
fi
exit "${status:-1}"
