#!/bin/sh
# A lower-case side letter reads as the upper-case one: the same JSON for
# "s" and "S", and the sunrise of the place (Sydney, in the options given:
# every field but the latitude's side).
#
#   side_letter_test.sh CLI OPTION...
set -u
cli=${1:?the sunrise-cli program}
shift
lower=$("$cli" "$@" --lat-side s --json) || { echo "s: status $?"; exit 1; }
upper=$("$cli" "$@" --lat-side S --json) || { echo "S: status $?"; exit 1; }
test "$lower" = "$upper" || { echo "s and S differ"; exit 1; }
"$cli" "$@" --lat-side s | grep -qx 'Восход солнца в 5 час 59 мин' || { echo "no sunrise at 5:59"; exit 1; }
