#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch root
# and checks what an installation would get: the two programs, the menu entry
# and the icon under /usr and nothing elsewhere, the package's name, version
# and the run-time packages it declares, and the installed command-line
# program on the worked example of 1 January 2024 in Moscow.
#   deb_test.sh CPACK BUILD_DIR VERSION
# Exits 77 (skipped) when cpack or dpkg-deb is not there.
set -euo pipefail

cpack=$1 build=$2 version=$3

for tool in "$cpack" dpkg-deb; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: the package cannot be built"
    exit 77
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack did not build the package"; }
debs=("$tmp"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "expected one .deb, got: ${debs[*]}"
fi
deb=${debs[0]}
[ "$(basename "$deb")" = "voskhod_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "package file is named $(basename "$deb")"

# The files, and nothing outside /usr.
dpkg-deb -x "$deb" "$tmp/root"
root=$tmp/root
for f in usr/bin/sunrise usr/bin/sunrise-cli; do
  [ -x "$root/$f" ] || fail "$f is not installed as a program"
done
desktop=$root/usr/share/applications/voskhod.desktop
[ -f "$desktop" ] || fail "the menu entry is not installed"
grep -qx 'Exec=sunrise' "$desktop" || fail "the menu entry does not start sunrise"
grep -qx 'Icon=voskhod' "$desktop" || fail "the menu entry does not name the voskhod icon"
[ -s "$root/usr/share/icons/hicolor/scalable/apps/voskhod.svg" ] || fail "the icon is not installed"
outside=$(dpkg-deb -c "$deb" | awk '{print $NF}' | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# The control fields: name, version, and the declared run-time packages,
# both those dpkg-shlibdeps finds and those named by hand.
[ "$(dpkg-deb -f "$deb" Package)" = voskhod ] || fail "package name is $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version is $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(awk -v RS='[,|]' '{ print $1 }' <<<"$depends")
for pkg in libqt6widgets6 libqt6svg6 qt6-qpa-plugins fonts-liberation; do
  grep -qx "$pkg" <<<"$names" || fail "Depends lacks $pkg: $depends"
done

grep -qw qt6-translations-l10n <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  fail "Recommends lacks the Russian texts of Qt: $(dpkg-deb -f "$deb" Recommends)"

# The installed program, run from the unpacked root, on the worked example.
out=$("$root/usr/bin/sunrise-cli" --day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N \
  --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=,) ||
  fail "the installed sunrise-cli failed on the worked example"
for line in 'Восход солнца в 8 час 59 мин' 'Юлианская дата 2460310,5 ( 1 )'; do
  grep -qxF "$line" <<<"$out" || { printf '%s\n' "$out"; fail "no line \"$line\""; }
done

# The installed sunrise-cli finds the list of places in share/voskhod.
[ -s "$root/usr/share/voskhod/places.tsv" ] || fail "the list of places is not installed"
place_err=$("$root/usr/bin/sunrise-cli" --place=Мурманск --day=21 --month=12 --year=2024 2>&1 >/dev/null) ||
  fail "the installed sunrise-cli failed on --place=Мурманск: $place_err"
grep -qF 'Место: Мурманск (Мурманская область, Россия): 68°59′ N 33°06′ E' <<<"$place_err" ||
  fail "the installed sunrise-cli took no place: $place_err"

echo "ok: $(basename "$deb"), Depends: $depends"
