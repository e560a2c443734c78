#!/bin/sh
# --lang: English labels for the worked example, with its times and no
# Cyrillic letter, also in the JSON, whose member names stay; --lang=ru
# gives the very bytes of a run without the option; any other language is
# a command line error (status 2), told in Russian.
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
