#!/usr/bin/env bash
# The coordinates link of the Windows program under Wine, from the click to
# the browser: tests/win32/link_probe.cpp, put in a folder with the page
# beside it, finds the page, writes TEMP.URL and starts rundll32
# shdocvw.dll,OpenURL as the window does; a stand-in browser records the
# address it is given. Under US settings (code page 1252) and Russian ones
# (1251), for a folder with a Cyrillic name outside the system's program
# folders (TEMP.URL beside the program) and inside them (TEMP.URL in the
# user's temporary folder), the browser must get an address that names the
# page beside the program. First, in the fresh prefix, which has no handler
# of file: addresses, the link must fail without writing TEMP.URL.
#   link_test.sh WINE WINESERVER LINK_PROBE_EXE
set -euo pipefail
wine=$1 wineserver=$2 probe=$3

command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is missing: no display for Wine"; exit 77; }

work=$(mktemp -d)
xvfb=
cleanup() {
  WINEPREFIX="$work/prefix" "$wineserver" -k 2>/dev/null || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# A free display: Xvfb writes the number it took. Wine makes its prefix
# with the display set.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=:$(cat "$work/display") WINEPREFIX=$work/prefix WINEDEBUG=-all
timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the Wine prefix"

# The browser Wine hands addresses to: a script that records them.
cat >"$work/browser" <<END
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
END
chmod +x "$work/browser"
"$wine" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$work/browser" /f >/dev/null 2>&1
"$wineserver" -w

# A fresh Wine prefix lacks the "URL Protocol" entry of HKCR\file that
# Windows has, without which shdocvw opens no file:// address: there the
# link hands nothing over, writes no TEMP.URL and says it failed (the window
# then names the page's address in its box).
mkdir -p "$work/no-scheme"
cp "$probe" "$work/no-scheme/link_probe.exe"
echo '<!DOCTYPE html><title>page</title>' >"$work/no-scheme/coordinates.html"
if said=$(timeout 120 "$wine" "$work/no-scheme/link_probe.exe" 2>&1); then
  fail "without a handler of file: addresses the link said it opened the page: ${said//$'\n'/; }"
fi
grep -q '^address file://' <<<"$said" || fail "without a handler of file: addresses the probe found no page: $said"
[ ! -e "$work/no-scheme/TEMP.URL" ] || fail "without a handler of file: addresses the link wrote TEMP.URL"
sleep 2
[ ! -e "$work/opened" ] || fail "without a handler of file: addresses the browser got $(cat "$work/opened")"
echo "ok: without a handler of file: addresses the link fails and writes no TEMP.URL"

# Windows knows file: as an address scheme that a shortcut may open.
"$wine" reg add 'HKCR\file' /v 'URL Protocol' /t REG_SZ /d '' /f >/dev/null 2>&1
"$wineserver" -w

# Wine takes its code page from the Unix locale, which must exist for it to
# read the Cyrillic folder names: ru_RU.UTF-8 of the system, or one made
# here from the locale sources of the locales package.
russian_locale=()
if locale -a 2>/dev/null | grep -qiE '^ru_RU\.utf-?8$'; then
  russian_locale=(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8)
elif mkdir -p "$work/locale" && localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >/dev/null 2>&1; then
  russian_locale=(LOCPATH="$work/locale" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8)
fi

# The local file a file:// address names, its %XX decoded.
local_file() {
  local path=${1#file://}
  printf '%b' "${path//%/\\x}"
}

click() {  # click SETTINGS FOLDER
  local settings=$1 folder=$2 page=$2/coordinates.html
  mkdir -p "$folder"
  cp "$probe" "$folder/link_probe.exe"
  echo '<!DOCTYPE html><title>page</title>' >"$page"
  rm -f "$work/opened" "$folder/TEMP.URL"
  find "$WINEPREFIX/drive_c/users" -name TEMP.URL -delete
  local locale=(LANG=C.UTF-8 LC_ALL=C.UTF-8) code_page=1252
  if [ "$settings" = Russian ]; then locale=("${russian_locale[@]}") code_page=1251; fi
  local said
  said=$(env "${locale[@]}" timeout 120 "$wine" "$folder/link_probe.exe" 2>&1) ||
    fail "$settings, $folder: $said"
  grep -q "^code page $code_page" <<<"$said" || fail "$settings settings: not code page $code_page: $said"
  for _ in $(seq 300); do [ -s "$work/opened" ] && break; sleep 0.1; done
  [ -s "$work/opened" ] || fail "$settings, $folder: the browser got nothing (${said//$'\n'/; })"
  local opened
  opened=$(head -n 1 "$work/opened")
  case "$opened" in
    file://*) [ "$(local_file "$opened")" -ef "$page" ] || fail "$settings, $folder: the browser got $opened" ;;
    *) [ "$opened" -ef "$page" ] || fail "$settings, $folder: the browser got $opened" ;;
  esac
  echo "ok: $settings settings, $folder: the browser got $opened"
}

settings_tried=(US)
if [ ${#russian_locale[@]} -gt 0 ]; then
  settings_tried+=(Russian)
else
  echo "no ru_RU.UTF-8 locale and none could be made: Russian settings not tried"
fi
for settings in "${settings_tried[@]}"; do
  click "$settings" "$work/Восход"
  [ -s "$work/Восход/TEMP.URL" ] || fail "$settings: no TEMP.URL beside a program outside Program Files"

  click "$settings" "$WINEPREFIX/drive_c/Program Files/Восход"
  [ ! -e "$WINEPREFIX/drive_c/Program Files/Восход/TEMP.URL" ] || fail "$settings: TEMP.URL written into Program Files"
  [ -n "$(find "$WINEPREFIX/drive_c/users" -name TEMP.URL)" ] ||
    fail "$settings: no TEMP.URL in the user's temporary folder"
done
