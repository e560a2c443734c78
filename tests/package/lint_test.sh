#!/usr/bin/env bash
# Builds the Debian package from a built tree and runs Debian's own checks
# on it: lintian on the package, desktop-file-validate on its menu entry and
# appstreamcli on its metainfo. Any error or warning fails (lintian's I: and
# P: notes do not). Also checks what lintian takes on trust: the manual
# pages in Russian and in English, the copyright's two licences, and that
# the changelog's latest entry is the package's version.
#   lint_test.sh CPACK BUILD_DIR VERSION
# Exits 77 (skipped) when one of the tools is not there.
set -euo pipefail

cpack=$1 build=$2 version=$3

for tool in "$cpack" dpkg-deb lintian desktop-file-validate appstreamcli dpkg-parsechangelog; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: the package cannot be checked"
    exit 77
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() {
  echo "FAIL: $*"
  status=1
}

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; echo "FAIL: cpack did not build the package"; exit 1; }
deb=$(echo "$tmp"/out/*.deb)
dpkg-deb -x "$deb" "$tmp/root"
root=$tmp/root

# lintian says it should not run as root, on standard error; its findings go
# to standard output.
lintian --pedantic --info "$deb" >"$tmp/lintian.log" 2>/dev/null || true
cat "$tmp/lintian.log"
if grep -qE '^(E|W): ' "$tmp/lintian.log"; then
  fail "lintian finds errors or warnings"
fi

desktop=$root/usr/share/applications/voskhod.desktop
if ! desktop-file-validate "$desktop" >"$tmp/desktop.log" 2>&1 || [ -s "$tmp/desktop.log" ]; then
  cat "$tmp/desktop.log"
  fail "desktop-file-validate does not accept the menu entry"
fi

metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
if [ ${#metainfo[@]} -ne 1 ] || [ ! -f "${metainfo[0]}" ]; then
  fail "expected one metainfo file, got: ${metainfo[*]}"
elif ! appstreamcli validate --no-net "${metainfo[0]}" >"$tmp/appstream.log" 2>&1 ||
     grep -qE '^(E|W): ' "$tmp/appstream.log"; then
  cat "$tmp/appstream.log"
  fail "appstreamcli does not accept the metainfo"
else
  grep -q '<launchable type="desktop-id">voskhod.desktop</launchable>' "${metainfo[0]}" ||
    fail "the metainfo does not name the menu entry"
fi

for page in sunrise sunrise-cli; do
  for dir in man1 ru/man1; do
    [ -s "$root/usr/share/man/$dir/$page.1.gz" ] || fail "no manual page $dir/$page.1.gz"
  done
  zcat "$root/usr/share/man/ru/man1/$page.1.gz" | grep -q '^\.SH ОПИСАНИЕ' ||
    fail "the Russian manual page of $page is not in Russian"
  zcat "$root/usr/share/man/man1/$page.1.gz" | grep -q '^\.SH DESCRIPTION' ||
    fail "the English manual page of $page is not in English"
done

copyright=$root/usr/share/doc/voskhod/copyright
for licence in Expat CC-BY-4.0; do
  grep -qx "License: $licence" "$copyright" || fail "the copyright has no $licence paragraph"
done
changelog_version=$(zcat "$root/usr/share/doc/voskhod/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is $changelog_version, not $version"

[ $status -eq 0 ] && echo "ok: lintian, desktop-file-validate and appstreamcli accept $(basename "$deb")"
exit $status
