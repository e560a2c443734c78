#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from a built Windows
# tree and tries them in a fresh Wine prefix under a virtual X server: the
# installer run silently puts sunrise.exe and sunrise-cli.exe into
# Program Files\Восход, the Start-menu shortcut "Восход" to sunrise.exe and
# the entry of the system's list of programs; the installed sunrise-cli.exe
# computes the worked example of 1 January 2024 in Moscow; the uninstaller
# run silently takes all of it away again; the zip holds the same programs,
# and its sunrise-cli.exe runs from the unpacked folder.
#   installer_test.sh CPACK BUILD_DIR VERSION WINE WINESERVER
# Exits 77 (skipped) when makensis or Xvfb is not there.
set -euo pipefail

cpack=$1 build=$2 version=$3 wine=$4 wineserver=$5

for tool in "$cpack" makensis Xvfb python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: the installer cannot be built and tried"
    exit 77
  fi
done

# Wine makes a prefix for windows only when a display is there as it makes it.
if [ -z "${SUNRISE_IN_XVFB:-}" ]; then
  export SUNRISE_IN_XVFB=1
  exec "$(dirname "$0")/../on_a_display.sh" 1024x768x24 "$0" "$@"
fi

tmp=$(mktemp -d)
export WINEPREFIX=$tmp/prefix WINEDEBUG=-all LC_ALL=C.UTF-8 LANG=C.UTF-8
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}
ok() { echo "ok    $*"; }

# wine PROGRAM ARGS...: one Windows program, within a time limit.
wine() { timeout 300 "$wine" "$@"; }

"$cpack" --config "$build/CPackConfig.cmake" -G "NSIS;ZIP" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack did not build the installer and the zip"; }
installer=$tmp/out/voskhod-$version-win64.exe
zip=$tmp/out/voskhod-$version-win64.zip
[ -f "$installer" ] || fail "no installer $(basename "$installer"); made: $(ls "$tmp/out")"
[ -f "$zip" ] || fail "no zip $(basename "$zip"); made: $(ls "$tmp/out")"
ok "cpack made $(basename "$installer") and $(basename "$zip")"

mkdir -p "$WINEPREFIX"
wine wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the Wine prefix"
drive=$WINEPREFIX/drive_c
folder=$drive/Program\ Files/Восход
menu=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Восход
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Voskhod'

# The worked example's sentences, as the installed program must print them.
worked_example() {
  wine "$1" --day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N \
    --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=, >"$tmp/worked.txt" 2>&1 ||
    { cat "$tmp/worked.txt"; fail "$1 failed on the worked example"; }
  for line in "Восход солнца в 8 час 59 мин" "Юлианская дата 2460310,5 ( 1 )"; do
    grep -qFx "$line" "$tmp/worked.txt" || { cat "$tmp/worked.txt"; fail "$1 did not print \"$line\""; }
  done
}

# The entry of the list of programs, in UTF-8 ("reg export" writes UTF-16).
registry_entry() {
  rm -f "$tmp/entry.reg"
  wine reg export "$key" 'C:\entry.reg' /y >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$drive/entry.reg" | tr -d '\r'
  rm -f "$drive/entry.reg"
}

# The installer, silently.
wine "$installer" /S || fail "the installer failed"
"$wineserver" -w
installed=$(cd "$folder" 2>/dev/null && ls | sort | tr '\n' ' ')
[ "$installed" = "LICENSE.txt Uninstall.exe sunrise-cli.exe sunrise.exe " ] ||
  fail "Program Files\\Восход holds: ${installed:-nothing}"
ok "installed into Program Files\\Восход: $installed"

worked_example 'C:\Program Files\Восход\sunrise-cli.exe'
ok "the installed sunrise-cli.exe computes the worked example"

[ -f "$menu/Восход.lnk" ] || fail "no Start-menu shortcut Восход.lnk; the menu has: $(find "$drive/ProgramData/Microsoft/Windows/Start Menu" -name '*.lnk' | grep -v -i wine || true)"
python3 - "$menu/Восход.lnk" <<'EOF' || fail "the shortcut Восход.lnk does not start sunrise.exe"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if "sunrise.exe".encode("utf-16-le") in data or b"sunrise.exe" in data else 1)
EOF
ok "the Start menu has Восход\\Восход.lnk to sunrise.exe"

entry=$(registry_entry) || fail "no entry $key in the list of programs"
for value in '"DisplayName"="Восход"' "\"DisplayVersion\"=\"$version\"" \
             '"UninstallString"="\"C:\\Program Files\\Восход\\Uninstall.exe\""'; do
  grep -qF "$value" <<<"$entry" || { echo "$entry"; fail "the list of programs lacks $value"; }
done
ok "the list of programs shows \"Восход\" $version with its uninstaller"

# The uninstaller, silently: it copies itself away and returns at once, so
# the test waits for every program of the prefix to end.
wine 'C:\Program Files\Восход\Uninstall.exe' /S || fail "the uninstaller failed"
timeout 120 "$wineserver" -w || fail "the uninstaller did not end"
[ ! -e "$folder" ] || fail "Program Files\\Восход is still there after uninstalling: $(ls "$folder")"
[ ! -e "$menu" ] || fail "the Start-menu folder Восход is still there after uninstalling: $(ls "$menu")"
if registry_entry >/dev/null; then fail "the entry $key is still there after uninstalling"; fi
ok "the uninstaller removed the programs, the shortcut and the entry"

# The zip: the same programs in one folder, run from where it was unpacked.
python3 - "$zip" "$tmp/stick" "voskhod-$version-win64" <<'EOF' || fail "the zip does not hold the two programs in one folder"
import sys, zipfile
archive, target, top = sys.argv[1:]
names = sorted(zipfile.ZipFile(archive).namelist())
expected = sorted(f"{top}/{name}" for name in ("LICENSE.txt", "sunrise-cli.exe", "sunrise.exe"))
if names != expected:
    print("the zip holds:", names)
    sys.exit(1)
zipfile.ZipFile(archive).extractall(target)
EOF
worked_example "Z:${tmp//\//\\}\\stick\\voskhod-$version-win64\\sunrise-cli.exe"
ok "the zip's sunrise-cli.exe computes the worked example from its folder"
