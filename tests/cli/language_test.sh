#!/bin/sh
# --lang: English labels for the worked example, with its times and no
# Cyrillic letter, also in the JSON, whose member names stay; --lang=ru
# gives the very bytes of a run without the option; any other language is
# a command line error (status 2), told in Russian. The almanac too is
# English, but for the Russian phase names its JSON keeps.
#
#   language_test.sh CLI
set -u
cli=${1:?the sunrise-cli program}
fail() { echo "$1"; exit 1; }
set -- --day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N --lon-deg 37 --lon-min 37 \
  --lon-side E --zone 3 --twilight=-6
english=$("$cli" --lang=en "$@") || fail "--lang=en: status $?"
for line in 'Sunrise 8:59' 'Sunset 16:07' 'Civil twilight begins 8:13' 'Nautical twilight ends 17:42'; do
  printf '%s\n' "$english" | grep -qxF "$line" || fail "no line \"$line\" in: $english"
done
# The UTF-8 lead bytes of the Cyrillic letters, U+0400 to U+04FF.
cyrillic=$(printf '[\320\321\322\323]')
export LC_ALL=C
printf '%s\n' "$english" | grep -q "$cyrillic" && fail "Cyrillic in the English labels: $english"
json=$("$cli" --lang en --json "$@") || fail "--lang en --json: status $?"
printf '%s\n' "$json" | grep -qF '"Label1": "Sunrise 8:59"' || fail "the JSON's Label1 is not English: $json"
printf '%s\n' "$json" | grep -q "$cyrillic" && fail "Cyrillic in the English JSON"
# The almanac in English: its rows, the compass check and its refusals; its
# JSON keeps the Moon's phase by its Russian name.
almanac=$("$cli" --lang=en --almanac --bearing 170 "$@") || fail "--lang=en --almanac: status $?"
for line in '  Moonrise: 22:07, azimuth 75.0°' '  Phase at 12:00: waning gibbous, 75% illuminated, age 19.4 days' \
  '  GHA: 314°11.1′' '  Equation of time: −3 min 15 s' '  Height of eye: 10 m, dip 5.6′' \
  '  Compass error: 2.3° E (by the Sun at this moment: true 172.3°)' \
  '  Civil twilight (−6°): begins 08:13, ends 16:53'; do
  printf '%s\n' "$almanac" | grep -qxF "$line" || fail "no line \"$line\" in: $almanac"
done
printf '%s\n' "$almanac" | grep -q "$cyrillic" && fail "Cyrillic in the English almanac: $almanac"
for refused in --at=25:00 --bearing=400 --eye-height=200; do
  err=$("$cli" --lang=en --almanac "$refused" "$@" 2>&1 >/dev/null)
  printf '%s\n' "$err" | grep -q "$cyrillic" && fail "Cyrillic in the English refusal of $refused: $err"
  printf '%s\n' "$err" | grep -qF "The option ${refused%%=*}: " || fail "$refused with --lang=en: $err"
done
err=$("$cli" --lang=en --almanac --day 29 --month 2 --year 2100 --lat-deg 55 --lat-side N --lon-deg 37 --lon-side E \
  --zone 3 2>&1 >/dev/null)
[ "$err" = 'There is no 29 February in 2100: the almanac is not computed for this date.' ] || fail "29.02.2100: $err"
json=$("$cli" --lang=en --almanac --json "$@") || fail "--lang=en --almanac --json: status $?"
printf '%s\n' "$json" | grep -qF '"phase": "убывающая луна"' || fail "the almanac's JSON phase is not Russian: $json"

help=$("$cli" --lang=en --help) || fail "--lang=en --help: status $?"
printf '%s\n' "$help" | grep -q "$cyrillic" && fail "Cyrillic in the English help: $help"

for extra in "" --json; do
  "$cli" $extra "$@" >"${TMPDIR:-/tmp}/language_test.$$.plain" 2>&1
  plain=$?
  "$cli" --lang=ru $extra "$@" >"${TMPDIR:-/tmp}/language_test.$$.ru" 2>&1
  ru=$?
  cmp -s "${TMPDIR:-/tmp}/language_test.$$.plain" "${TMPDIR:-/tmp}/language_test.$$.ru"
  same=$?
  rm -f "${TMPDIR:-/tmp}/language_test.$$.plain" "${TMPDIR:-/tmp}/language_test.$$.ru"
  [ "$plain" = 0 ] && [ "$ru" = 0 ] && [ "$same" = 0 ] || fail "--lang=ru $extra differs from no option"
done

err=$("$cli" --lang=de "$@" 2>&1 >/dev/null)
status=$?
[ "$status" = 2 ] || fail "--lang=de: status $status"
printf '%s\n' "$err" | grep -qxF 'Параметр --lang: «de» — не язык; возможны ru или en.' || fail "--lang=de: $err"
exit 0
