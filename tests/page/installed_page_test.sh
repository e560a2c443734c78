#!/usr/bin/env bash
# The page of coordinates where the window's link finds it: in the build
# tree, beside the window program; and installed into a scratch root under
# the Debian package's prefix, from its bin folder in share/voskhod. The
# address the link opens must name the page's file; the installed programs
# must not hold the package's fixed path, unless a build setting names the
# page; and a browser that opens the installed page with "#Мурманск" shows
# the row of Мурманск and hides the others'.
#   installed_page_test.sh CMAKE BUILD_DIR PREFIX PAGE_ADDRESS SETTING [WINDOW]
# PAGE_ADDRESS is the program that tells the link's address for a folder;
# WINDOW the built window program, when there is one.
set -euo pipefail
cmake=$1 build=$2 prefix=$3 page_address=$4 setting=$5 window=${6:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# The local file a file:// address names; the addresses here are made of
# plain-ASCII folders, and %XX are decoded all the same.
local_file() {
  local path=${1#file://}
  printf '%b' "${path//%/\\x}"
}

DESTDIR=$work/root "$cmake" --install "$build" --prefix "$prefix" >/dev/null
bin=$work/root$prefix/bin

if [ -n "$setting" ]; then
  address=$("$page_address" "$bin") || fail "no address with the setting $setting"
  [ "$address" = "$setting" ] || fail "the link opens $address, not the setting $setting"
  [ -z "$window" ] || grep -qaF "$setting" "$bin/sunrise" || fail "the installed sunrise does not name $setting"
  case "$setting" in
    file://*) page=$work/root$(local_file "$setting") ;;
    *) echo "the link opens $setting, not a page of its own"; exit 77 ;;
  esac
else
  # Nothing fixed in the programs: the page is found where they run.
  for program in "$bin"/sunrise*; do
    count=$(grep -ac /usr/share/voskhod "$program" || true)
    [ "$count" = 0 ] || fail "$(basename "$program") holds /usr/share/voskhod"
  done
  address=$("$page_address" "$bin") || fail "installed: $address"
  [ "$address" = "file://$work/root$prefix/share/voskhod/coordinates.html" ] ||
    fail "installed, the link opens $address"
  page=$(local_file "$address")
  if [ -n "$window" ]; then
    in_tree=$("$page_address" "$(dirname "$window")") || fail "build tree: $in_tree"
    [ -s "$(local_file "$in_tree")" ] || fail "build tree: $in_tree names no page"
    echo "ok: from the build tree the link opens $in_tree"
  fi
fi
[ -s "$page" ] || fail "nothing installed at $page"

if ! command -v chromium >/dev/null; then
  echo "ok: $address is installed; no chromium to open it"
  exit 0
fi
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile")
# Chromium refuses to start as root with its sandbox on.
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
timeout 120 chromium "${flags[@]}" --dump-dom "file://$page#Мурманск" >"$work/dom.html" 2>/dev/null

grep -qF '<tr title="Murmansk"><td>Мурманск</td><td>Мурманская область</td><td>Россия</td><td>68°59′ N</td><td>33°06′ E</td><td>3</td><td>Europe/Moscow' "$work/dom.html" ||
  fail "Мурманск is not shown with its zone"
grep -qF '<tr title="Moscow" hidden=""><td>Москва</td>' "$work/dom.html" || fail "Москва is not hidden"
grep -qF 'Найдено: ' "$work/dom.html" || fail "no count of what was found"
echo "ok: $address is installed and finds Мурманск"
