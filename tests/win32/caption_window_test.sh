#!/bin/sh
# Runs the caption window test program under Wine on a virtual desktop of
# its own, inside a virtual X server of its own, so that Wine draws the
# windows' frames and the painted caption can be read back. Its Wine prefix
# is made with the display set (a prefix made without one shows no
# windows). With a fifth argument, screenshots of the window active and
# inactive are written to that folder as caption-active.png and
# caption-inactive.png.
#   caption_window_test.sh WINE WINESERVER PREFIX PROGRAM [SCREENSHOT_FOLDER]
wine=${1:?wine} wineserver=${2:?wineserver} prefix=${3:?Wine prefix} program=${4:?test program}
shots=${5:-}

if [ -n "$shots" ]; then
  command -v import >/dev/null 2>&1 || { echo "ImageMagick's import is missing"; exit 77; }
fi
if [ -z "${SUNRISE_IN_XVFB:-}" ]; then
  export SUNRISE_IN_XVFB=1
  exec "$(dirname "$0")/../on_a_display.sh" 1024x768x24 "$0" "$@"
fi

work=$(mktemp -d)
cleanup() {
  WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
export WINEPREFIX="$prefix" WINEDEBUG="${WINEDEBUG:--all}"

# Every program of the prefix on one virtual desktop, the one Wine draws.
if [ ! -f "$prefix/system.reg" ]; then "$wine" wineboot -i >/dev/null 2>&1; fi
"$wine" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Caption /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Caption /d 900x600 /f >/dev/null 2>&1

if [ -z "$shots" ]; then
  "$wine" "$program"
  exit $?
fi

# The program makes the file "ready" when the window is shown as it says
# (active, inactive) and goes on when the file is removed.
ready=$work/ready
SUNRISE_CAPTION_READY=$(WINEPREFIX="$prefix" "$wine" winepath -w "$ready" 2>/dev/null)
export SUNRISE_CAPTION_READY
"$wine" "$program" &
test_program=$!
for _ in $(seq 600); do
  if [ -s "$ready" ]; then
    state=$(tr -d '\r\n' <"$ready")
    import -window root "$shots/caption-$state.png"
    echo "$shots/caption-$state.png"
    rm -f "$ready"
    [ "$state" = inactive ] && break
  fi
  kill -0 "$test_program" 2>/dev/null || break
  sleep 0.1
done
wait "$test_program"
