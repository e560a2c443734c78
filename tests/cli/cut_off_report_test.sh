#!/usr/bin/env bash
# A Year report cut off by the file size limit, as a full disk cuts it:
# the run exits 1 with the path and the reason, an existing report file is
# left byte for byte as it was, and where there was no file none is left.
# With "ignored" the run starts with SIGXFSZ ignored; with "default" it
# starts with the signal's default action, which the program sets aside
# itself.
set -euo pipefail
cli=$1
mode=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
place=(--day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N
       --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=,)

path=$("$cli" "${place[@]}" --year-report="$work/Sunrise")
size=$(stat -c %s "$path")
cp "$path" "$work/before"

# run KIBIBYTES: one report under that file size limit; its status is left
# in $status.
run() {
  set +e
  (
    ulimit -f "$1"
    if [ "$mode" = ignored ]; then trap '' XFSZ; else trap - XFSZ; fi
    exec "$cli" "${place[@]}" --year-report="$work/Sunrise"
  ) >"$work/out" 2>"$work/err"
  status=$?
  set -e
}

check_failure() {
  if [ "$status" -ne 1 ]; then
    echo "exit status $status, expected 1"
    cat "$work/err"
    exit 1
  fi
  printf 'Не удалось записать файл: %s\nПричина: превышен наибольший размер файла.\n' "$path" | cmp -s - "$work/err" || {
    echo "unexpected message:"
    cat "$work/err"
    exit 1
  }
}

# Room for half of a second report after the first.
run $(((size + size / 2) / 1024))
check_failure
cmp "$path" "$work/before" || { echo "the earlier report was changed"; exit 1; }

# No file before, and room for half a report.
rm "$path"
run $((size / 2 / 1024))
check_failure
if [ -e "$path" ]; then
  echo "a cut-off report left a file of $(stat -c %s "$path") bytes"
  exit 1
fi
echo "cut off at the limit: exit 1, the file as it was"
