#!/usr/bin/env bash
# Output that does not arrive never passes for success: with standard output
# on a full device or closed, every kind of output (the day's sentences,
# JSON, the CSV table, the report's path, the help) ends with status 1 and
# the reason in Russian on standard error; with standard output closed, no
# report is written. A closed standard error alone costs a successful run
# nothing, as nothing is written to it.
#
#   lost_output_test.sh CLI [RUNNER...]
#
# RUNNER is what starts the program (wine-run for the Windows program);
# FOLDER_PREFIX, when set, is put before the report folder's path (Z: for a
# Unix folder under Wine).
set -uo pipefail
cli=$1
shift
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=${FOLDER_PREFIX:-}$work/Sunrise
place=(--day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N
       --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=,)
failures=0

# expect NAME STATUS REASON REDIRECTION ARGS...: REASON must be on standard
# error (empty: standard error stays empty).
expect() {
  local name=$1 status=$2 reason=$3 redirection=$4
  shift 4
  local got
  case $redirection in
    full) "${runner[@]}" "$cli" "$@" >/dev/full 2>"$work/err"; got=$? ;;
    closed) "${runner[@]}" "$cli" "$@" >&- 2>"$work/err"; got=$? ;;
    err-closed) "${runner[@]}" "$cli" "$@" >"$work/out" 2>&-; got=$? ;;
    *) "${runner[@]}" "$cli" "$@" >"$work/out" 2>"$work/err"; got=$? ;;
  esac
  local err
  err=$(cat "$work/err" 2>/dev/null)
  if [ "$got" -ne "$status" ]; then
    echo "$name: status $got, expected $status; standard error: $err"
    failures=$((failures + 1))
  elif [ -n "$reason" ] && ! grep -qF "$reason" "$work/err"; then
    echo "$name: standard error lacks \"$reason\": $err"
    failures=$((failures + 1))
  elif [ -z "$reason" ] && [ "$redirection" != err-closed ] && [ -n "$err" ]; then
    echo "$name: standard error should be empty: $err"
    failures=$((failures + 1))
  fi
  rm -f "$work/err" "$work/out"
}

full="Не удалось вывести результат на стандартный вывод: нет места на диске."
closed="Не удалось вывести результат на стандартный вывод: он закрыт."

expect "the day as it is" 0 "" plain "${place[@]}"
expect "the day to a full device" 1 "$full" full "${place[@]}"
expect "JSON to a full device" 1 "$full" full "${place[@]}" --json
expect "a refusal as JSON to a full device" 1 "$full" full --day 1 --json
expect "the CSV table to a full device" 1 "$full" full "${place[@]}" --year-report --csv
expect "the help to a full device" 1 "$full" full --help
expect "the report's path to a full device" 1 "$full" full "${place[@]}" "--year-report=$folder"
expect "the day to a closed output" 1 "$closed" closed "${place[@]}"
expect "the CSV table to a closed output" 1 "$closed" closed "${place[@]}" --year-report --csv
rm -rf "$work/Sunrise"
expect "a report with a closed output" 1 "$closed" closed "${place[@]}" "--year-report=$folder"
if [ -e "$work/Sunrise" ]; then
  echo "a report with a closed output: the report was written although its path could not be printed"
  failures=$((failures + 1))
fi
expect "the day with a closed standard error" 0 "" err-closed "${place[@]}"
expect "a refusal with a closed standard error" 1 "" err-closed --day 1

[ "$failures" -eq 0 ] || exit 1
echo "every lost output gave status 1 with its reason"
