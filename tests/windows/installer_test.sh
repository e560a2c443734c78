#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from a built Windows
# tree and tries them in a fresh Wine prefix with the regional settings of
# LOCALE, under a virtual X server of its own:
# - the installer run silently puts sunrise.exe, sunrise-cli.exe and the
#   page coordinates.html (the build's, byte for byte) into
#   Program Files\Voskhod, the Start-menu shortcuts "Восход" and
#   "Удалить «Восход»", and the entry "Восход" of the system's list of
#   programs;
# - the installed sunrise-cli.exe computes the worked example of 1 January
#   2024 in Moscow;
# - the shortcut "Восход" starts the installed window; a click on its
#   coordinates link writes a TEMP.URL whose address names the installed
#   page;
# - the uninstaller named by the entry, run silently, takes all of it away
#   again, with a TEMP.URL left in the program's folder, the folder itself,
#   the vendor's registry key, the user's settings (HKCU\Software\Voskhod)
#   and the TEMP.URL in the user's temporary folder;
# - while the window runs, the uninstaller run silently removes nothing and
#   ends with code 2; run by the user, it asks to close the window, and
#   after that and "Повтор" it removes everything;
# - the zip holds the same programs and the page, and its sunrise-cli.exe
#   runs from the unpacked folder;
# - both carry the zone files in the folder zoneinfo, and their
#   sunrise-cli.exe keeps Sydney's summer time by them.
#   installer_test.sh CPACK BUILD_DIR VERSION WINE WINESERVER LOCALE INSTALLED_WINDOW_EXE PAGE
# Exits 77 (skipped) when makensis, Xvfb or the locale's source is not there.
set -euo pipefail

cpack=$1 build=$2 version=$3 wine=$4 wineserver=$5 locale=$6 installed_window=$7 page=$8

for tool in "$cpack" makensis Xvfb python3 iconv localedef; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: the installer cannot be built and tried"
    exit 77
  fi
done
if [ ! -f "/usr/share/i18n/locales/${locale%%.*}" ]; then
  echo "the locale source ${locale%%.*} is missing (Debian's locales): $locale cannot be made"
  exit 77
fi

tmp=$(mktemp -d)
# A Wine prefix of the test's own; no HTML engine, and below no browser: the
# link's page is only named, not shown.
export WINEPREFIX=$tmp/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
xvfb=
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}
ok() { echo "ok    $*"; }

# A display of our own: Xvfb picks a free one and tells its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 300); do
  grep -q '^[0-9]*$' "$tmp/display" 2>/dev/null && [ -n "$(cat "$tmp/display")" ] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$tmp/xvfb.log"; fail "Xvfb did not start"; }
  sleep 0.1
done
export DISPLAY=":$(cat "$tmp/display")"

# Wine takes its regional settings, and with them the ANSI code page, from
# the locale variables; the Unix locale must be there too, or Wine names
# files in ASCII and makes no file or folder with a Cyrillic name. It is
# made here, in a folder of the test's own (LOCPATH).
mkdir -p "$tmp/locales"
localedef -c -i "${locale%%.*}" -f UTF-8 "$tmp/locales/$locale" >"$tmp/localedef.log" 2>&1 || true
[ -f "$tmp/locales/$locale/LC_CTYPE" ] || { cat "$tmp/localedef.log"; fail "localedef could not make $locale"; }
echo "settings: $locale on display $DISPLAY"

# wine PROGRAM ARGS...: one Windows program, within a time limit.
wine() { LOCPATH=$tmp/locales LANG=$locale LC_ALL=$locale timeout 300 "$wine" "$@"; }

"$cpack" --config "$build/CPackConfig.cmake" -G "NSIS;ZIP" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack did not build the installer and the zip"; }
installer=$tmp/out/voskhod-$version-win64.exe
zip=$tmp/out/voskhod-$version-win64.zip
[ -f "$installer" ] || fail "no installer $(basename "$installer"); made: $(ls "$tmp/out")"
[ -f "$zip" ] || fail "no zip $(basename "$zip"); made: $(ls "$tmp/out")"
ok "cpack made $(basename "$installer") and $(basename "$zip")"

mkdir -p "$WINEPREFIX"
wine wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the Wine prefix"
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d true /f >/dev/null 2>&1
# Windows knows file: as an address scheme that an internet shortcut opens,
# and has a program for .html files; a fresh Wine prefix lacks the first,
# this one without Wine's HTML engine also the second, and the coordinates
# link then writes no TEMP.URL.
wine reg add 'HKCR\file' /v 'URL Protocol' /t REG_SZ /d '' /f >/dev/null 2>&1
wine reg add 'HKCR\.html' /ve /t REG_SZ /d htmlfile /f >/dev/null 2>&1
drive=$WINEPREFIX/drive_c
folder=$drive/Program\ Files/Voskhod
menu_windows='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Восход'
menu=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Восход
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Voskhod'
vendor_key='HKLM\Software\Voskhod maintainers'
settings_key='HKCU\Software\Voskhod'
# The test program that reaches the windows from outside.
drive() { wine "$installed_window" "$@"; }

# The worked example's sentences, as the installed program must print them.
worked_example() {
  wine "$1" --day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N \
    --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=, >"$tmp/worked.txt" 2>&1 ||
    { cat "$tmp/worked.txt"; fail "$1 failed on the worked example"; }
  for line in "Восход солнца в 8 час 59 мин" "Юлианская дата 2460310,5 ( 1 )"; do
    grep -qFx "$line" "$tmp/worked.txt" || { cat "$tmp/worked.txt"; fail "$1 did not print \"$line\""; }
  done
}

# Sydney's year by its zone's rules, read from the zone files beside the
# program: 1 January in summer time (sunrise 5:47 at zone 10), 1 July not.
zone_year() {
  wine "$1" --day 1 --month 1 --year 2025 --lat-deg 33 --lat-min 52 --lat-side S \
    --lon-deg 151 --lon-min 13 --lon-side E --zone 10 --year-report --csv \
    --summer-switch=tz:Australia/Sydney >"$tmp/zone.csv" 2>&1 ||
    { cat "$tmp/zone.csv"; fail "$1 failed on Sydney's year by its zone"; }
  for line in "01.01.2025,Normal,05:47," "01.07.2025,Normal,07:01,"; do
    grep -qF "$line" "$tmp/zone.csv" || { head -3 "$tmp/zone.csv"; fail "$1 did not print the row \"$line\""; }
  done
}

# Murmansk by name, from the list of places beside the program.
place_by_name() {
  wine "$1" --place=Мурманск --day=21 --month=12 --year=2024 --json >"$tmp/place.json" 2>"$tmp/place.err" ||
    { cat "$tmp/place.err"; fail "$1 failed on --place=Мурманск"; }
  grep -qF '"latitude": 68.98333' "$tmp/place.json" && grep -qF 'Место: Мурманск (' "$tmp/place.err" ||
    { cat "$tmp/place.err"; fail "$1 did not take Murmansk from its list of places"; }
}

# A registry key, in UTF-8 ("reg export" writes UTF-16); fails when the key
# is not there.
registry_key() {
  rm -f "$drive/key.reg"
  wine reg export "$1" 'C:\key.reg' /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$drive/key.reg" | tr -d '\r'
  rm -f "$drive/key.reg"
}

# The file that a shortcut (.lnk) starts names this program.
shortcut_names() {
  python3 - "$1" "$2" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if sys.argv[2].encode("utf-16-le") in data or sys.argv[2].encode() in data else 1)
PY
}

# What Program Files\Voskhod holds, and the number of its files.
holds() { (cd "$folder" 2>/dev/null && ls | LC_ALL=C sort | tr '\n' ' ' && echo && find . -type f | wc -l); }
all_files="LICENSE.txt Uninstall.exe coordinates.html places.tsv sunrise-cli.exe sunrise.exe zoneinfo "

# Nothing of the program is left: its folder, its shortcuts, its entry and
# keys, the user's settings and the TEMP.URL of the user's temporary folder.
nothing_left() {
  [ ! -e "$folder" ] || fail "$1: Program Files\\Voskhod is still there: $(ls "$folder")"
  [ ! -e "$menu" ] || fail "$1: the Start-menu folder Восход is still there: $(ls "$menu")"
  if registry_key "$key" >/dev/null; then fail "$1: the entry $key is still there"; fi
  if registry_key "$vendor_key" >/dev/null; then fail "$1: the key $vendor_key is still there"; fi
  if wine reg query "$settings_key" >/dev/null 2>&1; then fail "$1: reg query finds $settings_key"; fi
  local left
  left=$(find "$drive/users" -iname TEMP.URL)
  [ -z "$left" ] || fail "$1: TEMP.URL is left in the user's folder: $left"
}

# The installer, silently.
wine "$installer" /S || fail "the installer failed"
"$wineserver" -w
installed=$(holds)
[ "${installed%$'\n'*}" = "$all_files" ] ||
  fail "Program Files\\Voskhod holds: ${installed:-nothing}; Program Files holds: $(ls "$drive/Program Files")"
ok "installed into Program Files\\Voskhod: ${installed//$'\n'/, files: }"
cmp -s "$folder/coordinates.html" "$page" || fail "the installed coordinates.html is not the build's page $page"
ok "the installed coordinates.html is the build's page"

worked_example 'C:\Program Files\Voskhod\sunrise-cli.exe'
ok "the installed sunrise-cli.exe computes the worked example"
zone_year 'C:\Program Files\Voskhod\sunrise-cli.exe'
ok "the installed sunrise-cli.exe reads the zone files installed beside it"
place_by_name 'C:\Program Files\Voskhod\sunrise-cli.exe'
ok "the installed sunrise-cli.exe finds a place in the list installed beside it"

[ -f "$menu/Восход.lnk" ] || fail "no Start-menu shortcut Восход.lnk; the menu has: $(find "$drive/ProgramData/Microsoft/Windows/Start Menu" -name '*.lnk' | grep -v -i wine || true)"
shortcut_names "$menu/Восход.lnk" sunrise.exe || fail "the shortcut Восход.lnk does not name sunrise.exe"
[ -f "$menu/Удалить «Восход».lnk" ] || fail "no Start-menu shortcut «Удалить «Восход».lnk»; the folder has: $(ls "$menu")"
shortcut_names "$menu/Удалить «Восход».lnk" Uninstall.exe || fail "the shortcut «Удалить «Восход»» does not name Uninstall.exe"
ok "the Start menu has Восход\\Восход.lnk to sunrise.exe and Восход\\Удалить «Восход».lnk"

entry=$(registry_key "$key") || fail "no entry $key in the list of programs"
uninstaller=$(sed -n 's/^"UninstallString"="\\"\(.*\)\\""$/\1/p' <<<"$entry" | sed 's/\\\\/\\/g')
[ -n "$uninstaller" ] || fail "the entry names no uninstaller"
for value in '"DisplayName"="Восход"' "\"DisplayVersion\"=\"$version\"" \
             '"UninstallString"="\"C:\\Program Files\\Voskhod\\Uninstall.exe\""'; do
  grep -qF "$value" <<<"$entry" || { echo "$entry"; fail "the list of programs lacks $value"; }
done
ok "the list of programs shows \"Восход\" $version with its uninstaller"

# The window, started by its shortcut as a user starts it.
wine start "$menu_windows\\Восход.lnk" >"$tmp/start.txt" 2>&1 ||
  { cat "$tmp/start.txt"; fail "the shortcut Восход.lnk did not start"; }
wine "$installed_window" wait >"$tmp/window.txt" 2>&1 ||
  { cat "$tmp/start.txt" "$tmp/window.txt"; fail "the shortcut Восход.lnk showed no main window"; }
grep -qiF 'main window of C:\Program Files\Voskhod\sunrise.exe' "$tmp/window.txt" ||
  { cat "$tmp/window.txt"; fail "the main window is not the installed sunrise.exe's"; }
ok "the shortcut Восход.lnk starts the installed window"

# Its coordinates link: the internet shortcut it writes, in the program's
# folder or in the user's temporary folder, names the installed page.
wine "$installed_window" click Label20 >"$tmp/click.txt" 2>&1 || { cat "$tmp/click.txt"; fail "no click on Label20"; }
shortcut=
for _ in $(seq 200); do
  shortcut=$(find "$folder" "$drive/users" -iname TEMP.URL -newer "$tmp/window.txt" 2>/dev/null | head -n 1)
  [ -n "$shortcut" ] && break
  sleep 0.1
done
[ -n "$shortcut" ] || fail "a click on the coordinates link wrote no TEMP.URL"
url=$(tr -d '\r' <"$shortcut" | sed -n 's/^URL=//p')
target=$(python3 - "$url" <<'PY'
import sys, urllib.parse
url = sys.argv[1]
if not url.lower().startswith("file:///"):
    sys.exit(1)
print(urllib.parse.unquote(url[len("file:///"):]).replace("/", "\\"))
PY
) || fail "TEMP.URL names no local file: URL=$url"
unix_target=$(wine winepath -u "$target" 2>/dev/null | tr -d '\r') || true
[ -n "$unix_target" ] && [ -f "$unix_target" ] && [ "$(realpath "$unix_target")" = "$(realpath "$folder/coordinates.html")" ] ||
  fail "TEMP.URL ($shortcut) names $url, not the installed coordinates.html"
ok "the coordinates link wrote $(basename "$(dirname "$shortcut")")\\TEMP.URL naming the installed page: $url"

# The settings that the window keeps for its user.
wine reg add "$settings_key" /v SummerSwitch /t REG_SZ /d rule /f >/dev/null 2>&1 || fail "no $settings_key could be made"

# While the window runs, the uninstaller run silently removes nothing and
# ends with code 2. Run in place (_?=, with the folder's short path, which
# has no space to quote) it gives its code; else it hands its work to a copy
# of itself and returns at once.
short_folder=$(wine winepath -s 'C:\Program Files\Voskhod' | tr -d '\r')
[ -n "$short_folder" ] || fail "no short path of Program Files\\Voskhod"
set +e
wine "$folder/Uninstall.exe" /S "_?=$short_folder"
code=$?
set -e
[ "$code" = 2 ] || fail "the uninstaller run silently while the window runs ended with code $code, not 2"
[ "$(holds)" = "$installed" ] || fail "the uninstaller run silently while the window runs left only: $(holds)"
registry_key "$key" >/dev/null || fail "the uninstaller run silently while the window runs removed the entry $key"
wine reg query "$settings_key" >/dev/null 2>&1 || fail "the uninstaller run silently while the window runs removed $settings_key"
drive wait >/dev/null || fail "the window is gone after the silent uninstaller"
ok "run silently while the window runs, the uninstaller ends with code 2 and removes nothing"

# The same while only the command line runs (waiting for a GPS fix on a
# UDP port): its file cannot be opened for writing while it runs.
drive close >"$tmp/close.txt" 2>&1 || { cat "$tmp/close.txt"; fail "the window did not close"; }
cli=
for _ in 1 2 3; do
  wine "$folder/sunrise-cli.exe" --gps=udp:$((20000 + RANDOM % 40000)) --gps-wait=60 >/dev/null 2>&1 &
  cli=$!
  sleep 3
  kill -0 "$cli" 2>/dev/null && break
  cli=
done
[ -n "$cli" ] || fail "sunrise-cli.exe could not be kept waiting for a GPS fix"
set +e
wine "$folder/Uninstall.exe" /S "_?=$short_folder"
code=$?
set -e
[ "$code" = 2 ] || fail "the uninstaller run silently while sunrise-cli.exe runs ended with code $code, not 2"
[ "$(holds)" = "$installed" ] || fail "the uninstaller run silently while sunrise-cli.exe runs left only: $(holds)"
wine taskkill /f /im sunrise-cli.exe >/dev/null 2>&1 || true
wait "$cli" 2>/dev/null || true
"$wineserver" -w
ok "run silently while sunrise-cli.exe runs, the uninstaller ends with code 2 and removes nothing"
wine start "$menu_windows\\Восход.lnk" >"$tmp/start.txt" 2>&1 || { cat "$tmp/start.txt"; fail "the shortcut Восход.lnk did not start"; }
drive wait >/dev/null || fail "the shortcut Восход.lnk showed no main window the second time"

# Run by the user while the window runs: after its confirmation page it asks
# to close the window; closed, and "Повтор" pressed, it removes everything.
wine "$uninstaller" >"$tmp/uninstaller.txt" 2>&1 &
stub=$!
drive press 1 >"$tmp/confirm.txt" 2>&1 || { cat "$tmp/confirm.txt"; fail "the uninstaller showed no page to confirm"; }
drive find 4 >"$tmp/ask.txt" 2>&1 || { cat "$tmp/confirm.txt" "$tmp/ask.txt"; fail "the uninstaller did not ask to close the window"; }
grep -qF "«Восход» сейчас работает. Закройте его окно и нажмите «Повтор»." "$tmp/ask.txt" ||
  { cat "$tmp/ask.txt"; fail "the uninstaller's question is not the one expected"; }
[ "$(holds)" = "$installed" ] || fail "the uninstaller removed files before the window was closed: $(holds)"
ok "the uninstaller asks: $(grep -o '«Восход» сейчас.*' "$tmp/ask.txt")"
drive close >"$tmp/close.txt" 2>&1 || { cat "$tmp/close.txt"; fail "the window did not close"; }
drive press 4 >"$tmp/retry.txt" 2>&1 || { cat "$tmp/retry.txt"; fail "no «Повтор» to press"; }
drive press 1 >"$tmp/done.txt" 2>&1 || { cat "$tmp/done.txt"; fail "the uninstaller did not finish"; }
wait "$stub" || true
timeout 120 "$wineserver" -w || fail "the uninstaller did not end"
nothing_left "after the window was closed and «Повтор» pressed"
ok "after the window was closed and «Повтор» pressed, the uninstaller removed everything"

# Installed once more, the program and its settings, for the silent
# uninstaller.
wine "$installer" /S || fail "the installer failed the second time"
"$wineserver" -w
wine reg add "$settings_key" /v SummerSwitch /t REG_SZ /d rule /f >/dev/null 2>&1 || fail "no $settings_key could be made"
temporary=$(wine cmd /c echo %TEMP% | tr -d '\r')
temporary_unix=$(wine winepath -u "$temporary" | tr -d '\r')
printf '[InternetShortcut]\r\nURL=file:///C:/Program%%20Files/Voskhod/coordinates.html\r\n' >"$temporary_unix/TEMP.URL"

# The uninstaller that the list of programs names, silently: it copies
# itself away and returns at once, so the test waits for every program of
# the prefix to end. A TEMP.URL left in the program's folder goes too.
printf '[InternetShortcut]\r\nURL=file:///C:/Program%%20Files/Voskhod/coordinates.html\r\n' >"$folder/TEMP.URL"
wine "$uninstaller" /S || fail "the uninstaller $uninstaller failed"
timeout 120 "$wineserver" -w || fail "the uninstaller did not end"
nothing_left "after uninstalling"
ok "the uninstaller removed the programs, the page, TEMP.URL, the folder, the shortcuts, the entry, the vendor's key, $settings_key and the user's TEMP.URL"

# The zip: the same programs and the page in one folder, run from where it
# was unpacked.
python3 - "$zip" "$tmp/stick" "voskhod-$version-win64" <<'EOF2' || fail "the zip does not hold the two programs and the page in one folder"
import sys, zipfile
archive, target, top = sys.argv[1:]
names = sorted(zipfile.ZipFile(archive).namelist())
zones = [name for name in names if name.startswith(f"{top}/zoneinfo/")]
programs = [name for name in names if name not in zones]
expected = sorted(f"{top}/{name}" for name in ("LICENSE.txt", "coordinates.html", "places.tsv", "sunrise-cli.exe",
                                               "sunrise.exe"))
if programs != expected or f"{top}/zoneinfo/Australia/Sydney" not in zones:
    print("the zip holds:", programs, len(zones), "zone files")
    sys.exit(1)
zipfile.ZipFile(archive).extractall(target)
EOF2
cmp -s "$tmp/stick/voskhod-$version-win64/coordinates.html" "$page" || fail "the zip's coordinates.html is not the build's page"
worked_example "Z:${tmp//\//\\}\\stick\\voskhod-$version-win64\\sunrise-cli.exe"
ok "the zip holds the build's page, and its sunrise-cli.exe computes the worked example from its folder"
zone_year "Z:${tmp//\//\\}\\stick\\voskhod-$version-win64\\sunrise-cli.exe"
ok "the zip's sunrise-cli.exe reads the zone files of its folder"
place_by_name "Z:${tmp//\//\\}\\stick\\voskhod-$version-win64\\sunrise-cli.exe"
ok "the zip's sunrise-cli.exe finds a place in the list of its folder"
