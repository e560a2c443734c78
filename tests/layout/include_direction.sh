#!/bin/sh
# The folders of src/ depend one way: each includes only itself and the
# folders before it in this list (the catalogue of texts includes none),
# the command line nothing of the window's engine (the commands are below
# both), and only the Qt window and the program that opens it include Qt.
src=${1:?the src folder}
order="texts common solar almanac input places gps report commands window shell win32 cli app"
status=0
rank() { i=0; for f in $order; do [ "$f" = "$1" ] && { echo $i; return; }; i=$((i + 1)); done; echo 99; }
for dir in "$src"/*/; do
  folder=$(basename "$dir")
  mine=$(rank "$folder")
  for used in $(grep -rhoE '^#include "[a-z0-9_]+/' "$dir" | sed -E 's/#include "([a-z0-9_]+)\//\1/' | sort -u); do
    theirs=$(rank "$used")
    # The faces (shell, win32, cli) do not include one another.
    if [ "$theirs" -gt "$mine" ] || { [ "$theirs" -ge 10 ] && [ "$used" != "$folder" ] && [ "$folder" != app ]; } ||
       { [ "$folder" = cli ] && [ "$used" = window ]; }; then
      echo "$folder includes $used"
      status=1
    fi
  done
  case $folder in shell | app) ;; *)
    if grep -rlE '^#include <Q' "$dir"; then echo "$folder includes Qt"; status=1; fi ;;
  esac
done
exit $status
