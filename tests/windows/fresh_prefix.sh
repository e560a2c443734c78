# Sourced by the window tests under Wine, with wineserver in $wineserver:
# runs the calling script again on a virtual X server of its own, then
# gives it a fresh prefix in a folder of its own ($work), removed with the
# Wine server at the end, after the window program whose process number
# the script keeps in $program; and fail MESSAGE.

if [ -z "${SUNRISE_IN_XVFB:-}" ]; then
  export SUNRISE_IN_XVFB=1
  exec "$(dirname "$0")/../on_a_display.sh" 1280x1024x24 "$0" "$@"
fi

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
program=
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  if [ -n "$program" ]; then wait "$program" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
