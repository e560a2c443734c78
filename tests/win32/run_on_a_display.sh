#!/bin/sh
# run_on_a_display.sh WINE WINESERVER PREFIX PROGRAM [ARGUMENTS...]: runs a
# Windows test program under Wine on the display that is set,
# in a Wine prefix of its own, made there on first use, and ends the
# prefix's Wine server after it.
wine=$1
wineserver=$2
WINEPREFIX=$3
shift 3
export WINEPREFIX WINEDEBUG="${WINEDEBUG:--all}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot -i >/dev/null 2>&1
  "$wineserver" -w
fi
"$wine" "$@"
status=$?
"$wineserver" -k 2>/dev/null
exit $status
