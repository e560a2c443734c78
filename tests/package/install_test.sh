#!/bin/sh
# cmake --install puts the window program, its menu entry (with its Russian
# name and comment, naming the icon) and its icon in their places.
#
#   install_test.sh CMAKE BUILD_DIR
set -u
cmake=${1:?the cmake program}
build=${2:?the build tree}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed"; exit 1; }
entry=$prefix/share/applications/voskhod.desktop
test -x "$prefix/bin/sunrise" || { echo "no bin/sunrise"; exit 1; }
grep -q '^Name\[ru\]=Восход$' "$entry" || { echo "no Russian name in $entry"; exit 1; }
grep -q '^Comment\[ru\]=' "$entry" || { echo "no Russian comment in $entry"; exit 1; }
grep -q '^Icon=voskhod$' "$entry" || { echo "no icon named in $entry"; exit 1; }
test -s "$prefix/share/icons/hicolor/scalable/apps/voskhod.svg" || { echo "no icon"; exit 1; }
