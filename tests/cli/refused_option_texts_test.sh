#!/bin/sh
# Option texts that the fields would not take are usage errors (status 2)
# with a Russian message that names the option: a separator that is a
# path's, a side of two letters, a summer flag of 0, a month with a point,
# a degree with a letter, a zone with a space.
#
#   refused_option_texts_test.sh CLI
set -u
cli=${1:?the sunrise-cli program}
for option in --decimal-sep=/ --lat-side=NS --summer=0 --month=1. --lat-deg=1a '--zone= 3'; do
  err=$("$cli" "$option" 2>&1 >/dev/null)
  status=$?
  test $status -eq 2 || { echo "$option: status $status"; exit 1; }
  case $err in
    "Параметр ${option%%=*}: "*) ;;
    *) echo "$option: $err"; exit 1 ;;
  esac
done
