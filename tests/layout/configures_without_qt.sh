#!/usr/bin/env bash
# configures_without_qt.sh CMAKE SOURCE: the tree configures with the Qt
# window left out (the command line and the layers alone), so that no test
# or target names the window program outside its guard.
set -euo pipefail
cmake=$1 source=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
if ! "$cmake" -S "$source" -B "$tree" -G Ninja -DSUNRISE_QT_WINDOW=OFF >"$tree.log" 2>&1; then
  cat "$tree.log"
  rm -f "$tree.log"
  echo "the tree does not configure with SUNRISE_QT_WINDOW=OFF"
  exit 1
fi
rm -f "$tree.log"
