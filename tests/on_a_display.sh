#!/bin/sh
# on_a_display.sh SCREEN COMMAND [ARGUMENTS...]: runs COMMAND on a virtual
# X server of its own (Xvfb, its screen 0 as SCREEN, e.g. 1280x800x24), with
# DISPLAY set, and ends the server after it; exits with COMMAND's status.
# The server takes a free display itself and writes its number (-displayfd),
# so that any number of these can start at once; it listens on no TCP port.
# Exits 77 (skipped) when Xvfb is missing.
screen=${1:?screen, e.g. 1280x800x24}
shift

command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is missing: no display to run on"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/on-a-display.XXXXXX") || exit 1
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
# The number is written once the server takes connections; a busy machine
# may need a while for that.
i=0
while [ ! -s "$work/display" ] && [ $i -lt 1200 ]; do
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb ended before it took a display:"
    cat "$work/xvfb.log"
    xvfb=
    exit 1
  fi
  sleep 0.05
  i=$((i + 1))
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb took no display within a minute:"
  cat "$work/xvfb.log"
  exit 1
fi
DISPLAY=:$(tr -d '\n' <"$work/display")
export DISPLAY

"$@"
status=$?
cleanup
trap - EXIT
exit $status
