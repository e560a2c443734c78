#!/usr/bin/env bash
# Installs the built tree into a scratch root, under the prefix of the
# Debian package, and checks the coordinates
# link's page as the user gets it: the window program names the page's
# file:// address, the installation puts the page there, and a browser that
# opens it with "#Мурманск" shows the row of Мурманск and hides the others'.
#   installed_page_test.sh CMAKE BUILD_DIR PREFIX PAGE_URL
# Exits 77 (skipped) when the address is not a file:// one (a distributor's
# web page).
set -euo pipefail
cmake=$1 build=$2 prefix=$3 url=$4

case "$url" in
  file://*) ;;
  *) echo "the link opens $url, not a page of its own"; exit 77 ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

DESTDIR=$work/root "$cmake" --install "$build" --prefix "$prefix" >/dev/null
page=$work/root${url#file://}
[ -s "$page" ] || fail "nothing installed at ${url#file://}"
grep -qaF "$url" "$work/root$prefix/bin/sunrise" || fail "the installed sunrise does not name $url"

if ! command -v chromium >/dev/null; then
  echo "ok: $url is installed; no chromium to open it"
  exit 0
fi
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile")
# Chromium refuses to start as root with its sandbox on.
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
timeout 120 chromium "${flags[@]}" --dump-dom "file://$page#Мурманск" >"$work/dom.html" 2>/dev/null

grep -qF '<tr title="Murmansk"><td>Мурманск</td><td>Мурманская область</td><td>Россия</td>' "$work/dom.html" ||
  fail "Мурманск is not shown"
grep -qF '<tr title="Moscow" hidden=""><td>Москва</td>' "$work/dom.html" || fail "Москва is not hidden"
grep -qF 'Найдено: ' "$work/dom.html" || fail "no count of what was found"
echo "ok: $url is installed and finds Мурманск"
