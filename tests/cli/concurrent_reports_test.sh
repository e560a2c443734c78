#!/usr/bin/env bash
# Twelve Year reports for the same date and place, started at once into one
# folder: the file holds twelve whole documents one after another, each
# byte for byte the file of a single run.
set -euo pipefail
cli=$1
runs=12
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
place=(--day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N
       --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=,)

single=$("$cli" "${place[@]}" --year-report="$work/single")
size=$(stat -c %s "$single")

# Every run waits at the same starting line, so that they all write at once.
pids=()
for i in $(seq "$runs"); do
  (
    until [ -e "$work/go" ]; do :; done
    exec "$cli" "${place[@]}" --year-report="$work/shared" >"$work/out.$i" 2>"$work/err.$i"
  ) &
  pids+=($!)
done
sleep 0.5
touch "$work/go"
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [ $failed -ne 0 ]; then
  echo "a run failed:"
  cat "$work"/err.*
  exit 1
fi

shared=$(cat "$work/out.1")
status=0
for i in $(seq "$runs"); do
  [ "$(cat "$work/out.$i")" = "$shared" ] || { echo "run $i printed another path"; status=1; }
  if grep -qv '^Файл отчета занят другой программой, ждем…$' "$work/err.$i"; then
    echo "run $i said more than that it waited:"
    cat "$work/err.$i"
    status=1
  fi
done
total=$(stat -c %s "$shared")
waited=$(cat "$work"/err.* | wc -l)
echo "one report: $size bytes; $runs at once: $total bytes; $waited runs waited for the file"
if [ "$total" -ne $((runs * size)) ]; then
  echo "expected $((runs * size)) bytes"
  exit 1
fi
for i in $(seq 0 $((runs - 1))); do
  if ! cmp -s -i $((i * size)):0 -n "$size" "$shared" "$single"; then
    echo "document $((i + 1)) differs from a single run's file"
    status=1
  fi
done
exit $status
