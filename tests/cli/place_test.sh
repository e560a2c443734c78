#!/usr/bin/env bash
# sunrise-cli --place as it is run: the list of places found beside the
# program (as installed, or in the build tree), the fields filled and what
# was taken told on standard error; a misspelt or ambiguous name is a usage
# error (status 2) listing the candidates; --summer-switch=tz takes the
# place's zone; with --lang=en the places are named in English.
#
#   place_test.sh CLI [RUNNER...]
#
# RUNNER is what starts the program (wine-run for the Windows program).
set -uo pipefail
cli=$1
shift
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}

# run ARGS...: status in $status, the streams in $work/out and $work/err
# (without the carriage returns of a Windows console).
run() {
  "${runner[@]}" "$cli" "$@" >"$work/out" 2>"$work/err"
  status=$?
  sed -i 's/\r$//' "$work/out" "$work/err"
}

run --place=Мурманск --day=21 --month=12 --year=2024 --json
[ "$status" -eq 0 ] || fail "Мурманск: status $status: $(cat "$work/err")"
for member in '"latitude": 68.98333333333' '"longitude": 33.1,' '"zone": 3,' '"day": 21,'; do
  grep -qF "$member" "$work/out" || fail "Мурманск: no $member in: $(head -12 "$work/out")"
done
[ "$(cat "$work/err")" = "Место: Мурманск (Мурманская область, Россия): 68°59′ N 33°06′ E; № пояса 3 (Europe/Moscow)" ] ||
  fail "Мурманск: standard error: $(cat "$work/err")"

# The largest of the places named Москва, and one in the country named.
run --place=Москва --day=1 --month=1 --year=2024 --json
grep -q '^Место: Москва (Москва, Россия): 55°45′ N 37°37′ E; № пояса 3' "$work/err" ||
  fail "Москва: standard error: $(cat "$work/err")"
run --place=Moscow,US --day=1 --month=1 --year=2024
[ "$status" -eq 0 ] && grep -q '^Место: Москва (Айдахо, США): 46°44′ N 117°00′ W; № пояса -8' "$work/err" ||
  fail "Moscow,US: status $status: $(cat "$work/err")"

run --place=Мурманкс --day=21 --month=12 --year=2024
[ "$status" -eq 2 ] || fail "a misspelt name: status $status, expected 2"
[ ! -s "$work/out" ] || fail "a misspelt name: something computed: $(cat "$work/out")"
head -1 "$work/err" | grep -qF 'места «Мурманкс» нет в списке мест; похожие названия:' &&
  grep -qxF '  Мурманск (Мурманская область, Россия): 68°59′ N 33°06′ E, № пояса 3' "$work/err" ||
  fail "a misspelt name: standard error: $(cat "$work/err")"

run --place=Санкт --day=21 --month=12 --year=2024
[ "$status" -eq 2 ] || fail "an ambiguous name: status $status, expected 2"
candidates=$(grep -c '^  [^ …].*: [0-9]*°[0-9]*′ [NS] [0-9]*°[0-9]*′ [EW], № пояса' "$work/err")
[ "$candidates" -eq 10 ] && grep -q '^  … и ещё [0-9]' "$work/err" ||
  fail "an ambiguous name: $candidates candidates: $(cat "$work/err")"

# In English the place and its candidates are named in Latin letters with
# the country's English name; the country after the comma is taken in
# either language. Each case: the arguments (split at "|"), the status and
# a whole line that standard error holds.
while IFS=$'\t' read -r arguments expected line; do
  IFS='|' read -r -a given <<<"$arguments"
  run "${given[@]}" --day=21 --month=12 --year=2024
  [ "$status" -eq "$expected" ] && grep -qxF "$line" "$work/err" ||
    fail "$arguments: status $status, expected $expected and the line «$line»: $(cat "$work/err")"
done <<'CASES'
--lang=en|--place=Мурманск	0	Place: Murmansk (Murmansk Oblast, Russia): 68°59′ N 33°06′ E; zone No. 3 (Europe/Moscow)
--lang=en|--place=Moscow,Russia	0	Place: Moscow (Moscow, Russia): 55°45′ N 37°37′ E; zone No. 3 (Europe/Moscow)
--lang=en|--place=Москва,RU	0	Place: Moscow (Moscow, Russia): 55°45′ N 37°37′ E; zone No. 3 (Europe/Moscow)
--place=Moscow,Russia	0	Место: Москва (Москва, Россия): 55°45′ N 37°37′ E; № пояса 3 (Europe/Moscow)
--place=Москва,United States of America	0	Место: Москва (Айдахо, США): 46°44′ N 117°00′ W; № пояса -8 (America/Los_Angeles)
--lang=en|--place=Мурманкс	2	  Murmansk (Murmansk Oblast, Russia): 68°59′ N 33°06′ E, zone No. 3
--lang=en|--place=Санкт	2	  Saint Petersburg (Saint Petersburg, Russia): 59°56′ N 30°19′ E, zone No. 3
CASES

# Sydney's year by the rules of the place's zone: 1 January in summer time.
run --place=Сидней --day=1 --month=1 --year=2025 --year-report --csv --summer-switch=tz
[ "$status" -eq 0 ] || fail "Сидней by its zone: status $status: $(cat "$work/err")"
for row in "01.01.2025,Normal,05:47," "01.07.2025,Normal,07:01,"; do
  grep -qF "$row" "$work/out" || fail "Сидней by its zone: no row $row"
done
grep -qF '; летнее время по поясу Australia/Sydney' "$work/err" || fail "Сидней: standard error: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "ok: --place finds its list beside the program"
exit "$((failures > 0))"
