#!/usr/bin/env bash
# A field text that the window's live check would warn about is taken as
# the window's commands take it, with the warning on standard error and
# the exit status of the run: day 32 of January is 1 February. With
# --strict the warning is a usage error (status 2) and nothing is computed.
#
#   field_warnings_test.sh CLI [RUNNER...]
#
# RUNNER is what starts the program (wine-run for the Windows program).
set -uo pipefail
cli=$1
shift
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
place=(--year 2024 --lat-min 45 --lat-side N --lon-deg 37 --lon-min 37 --lon-side E --zone 3)
day32="Параметр --day: «32» — Полундра! В месяце не более 31 дня!"
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# run NAME ARGS...: status in $status, the streams in $work/out and $work/err.
run() {
  "${runner[@]}" "$cli" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

run --day 1 --month 2 "${place[@]}" --lat-deg 55
cp "$work/out" "$work/first-of-february"
[ "$status" -eq 0 ] && [ -s "$work/first-of-february" ] || fail "1 February: status $status"

run --day 32 --month 1 "${place[@]}" --lat-deg 55
[ "$status" -eq 0 ] || fail "day 32: status $status, expected 0"
cmp -s "$work/out" "$work/first-of-february" || fail "day 32 of January: not the times of 1 February: $(cat "$work/out")"
[ "$(cat "$work/err")" = "$day32" ] || fail "day 32: standard error: $(cat "$work/err")"

run --day 32 --month 1 "${place[@]}" --lat-deg 55 --strict
[ "$status" -eq 2 ] || fail "day 32 with --strict: status $status, expected 2"
[ ! -s "$work/out" ] || fail "day 32 with --strict: standard output: $(cat "$work/out")"
[ "$(head -n 1 "$work/err")" = "$day32" ] || fail "day 32 with --strict: standard error: $(cat "$work/err")"

# The warning comes before the command's own refusal, whose status stays.
run --day 1 --month 1 "${place[@]}" --lat-deg=91
[ "$status" -eq 1 ] || fail "latitude 91: status $status, expected 1"
[ "$(head -n 1 "$work/err")" = "Параметр --lat-deg: «91» — Гром и молния! Широта не может быть более 90 градусов!" ] &&
  [ "$(wc -l <"$work/err")" -eq 2 ] || fail "latitude 91: standard error: $(cat "$work/err")"

run --day 32 --month 1 "${place[@]}" --lat-deg 55 --year-report --csv
[ "$status" -eq 0 ] || fail "day 32 as CSV: status $status"
[ "$(sed -n 2p "$work/out" | cut -d, -f1)" = "01.02.2024" ] || fail "day 32 as CSV: first row $(sed -n 2p "$work/out")"
[ "$(cat "$work/err")" = "$day32" ] || fail "day 32 as CSV: standard error: $(cat "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "each warning was told, and only --strict refused"
