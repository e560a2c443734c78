#!/usr/bin/env bash
# sunrise-cli in a bad environment: each case gives a Russian message on
# standard error, exit status 1 where the command cannot be done, and never
# a crash.
#   home-unset, home-empty, home-file: HOME unset, empty, a plain file
#   parent-missing, parent-read-only: the report folder's parent
#   locale-missing: a locale the C library does not have
#   tmpdir-unusable: TMPDIR missing, a plain file, a device
set -euo pipefail
cli=$1
case_name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
place=(--day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N
       --lon-deg 37 --lon-min 37 --lon-side E --zone 3)
name='Восход и заход Солнца с 1.1.2024 на широте 55.75.html'

# expect STATUS EXPECTED-STANDARD-ERROR COMMAND...: runs the command with
# the full stop as its separator unless told otherwise.
expect() {
  local want_status=$1 want_err=$2
  shift 2
  set +e
  "$@" >"$work/out" 2>"$work/err"
  local status=$?
  set -e
  if [ "$status" -ne "$want_status" ] || ! printf '%s' "$want_err" | cmp -s - "$work/err"; then
    echo "command: $*"
    echo "exit status $status (expected $want_status); standard error:"
    cat "$work/err"
    echo "expected:"
    printf '%s' "$want_err"
    exit 1
  fi
}

case $case_name in
  home-unset)
    expect 1 "Не удалось записать файл: $name
Причина: не задана домашняя папка (переменная HOME).
" env -u HOME "$cli" "${place[@]}" --decimal-sep=. --year-report
    ;;
  home-empty)
    expect 1 "Не удалось записать файл: $name
Причина: не задана домашняя папка (переменная HOME).
" env HOME= "$cli" "${place[@]}" --decimal-sep=. --year-report
    ;;
  home-file)
    : >"$work/home"
    expect 1 "Не удалось записать файл: $work/home/Sunrise/$name
Причина: не удалось создать папку $work/home/Sunrise: на месте папки $work/home лежит файл.
" env HOME="$work/home" "$cli" "${place[@]}" --decimal-sep=. --year-report
    ;;
  parent-missing)
    expect 1 "Не удалось записать файл: $work/missing/Sunrise/$name
Причина: не удалось создать папку $work/missing/Sunrise: нет папки $work/missing.
" "$cli" "${place[@]}" --decimal-sep=. --year-report="$work/missing/Sunrise"
    ;;
  parent-read-only)
    mkdir "$work/read-only"
    chmod 555 "$work/read-only"
    chmod 755 "$work"
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
      # The superuser writes into any folder: run as nobody instead.
      command -v setpriv >/dev/null || { echo "setpriv missing"; exit 77; }
      as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    expect 1 "Не удалось записать файл: $work/read-only/Sunrise/$name
Причина: не удалось создать папку $work/read-only/Sunrise: нет доступа к $work/read-only.
" "${as_user[@]}" "$cli" "${place[@]}" --decimal-sep=. --year-report="$work/read-only/Sunrise"
    ;;
  locale-missing)
    # The separator follows the locale's own rules, whether or not the C
    # library has the locale: a language unknown anywhere gets the full
    # stop, Russian the comma, and neither is an error.
    expect 0 "" env LC_ALL=xx_YY.UTF-8 "$cli" "${place[@]}"
    grep -qx 'Юлианская дата 2460310.5 ( 1 )' "$work/out" || { cat "$work/out"; exit 1; }
    expect 0 "" env -u LC_ALL LC_NUMERIC=xx_YY.UTF-8 "$cli" "${place[@]}" --year-report="$work/Sunrise"
    test -s "$work/Sunrise/$name"
    expect 0 "" env -u LC_ALL -u LC_NUMERIC LANG=ru_RU.UTF-8 "$cli" "${place[@]}"
    grep -qx 'Юлианская дата 2460310,5 ( 1 )' "$work/out" || { cat "$work/out"; exit 1; }
    ;;
  tmpdir-unusable)
    # The program keeps nothing in the temporary folder: the report is
    # written as anywhere else.
    "$cli" "${place[@]}" --decimal-sep=. --year-report="$work/reference" >/dev/null
    : >"$work/plain"
    for tmp in "$work/missing" "$work/plain" /dev/full; do
      expect 0 "" env TMPDIR="$tmp" "$cli" "${place[@]}" --decimal-sep=. --year-report="$work/Sunrise"
      cmp "$work/Sunrise/$name" "$work/reference/$name"
      rm -r "$work/Sunrise"
    done
    ;;
  *)
    echo "no such case: $case_name"
    exit 2
    ;;
esac
echo "$case_name: as expected"
