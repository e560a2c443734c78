#!/usr/bin/env bash
# The window program, told to end (SIGTERM, SIGINT) while its start rolls
# back what a killed report left in the report folder, finishes the
# rollback first: the file is the earlier document again and no journal is
# left. The window itself runs on Qt's offscreen platform, and is never
# shown: the signal comes before it.
#
#   startup_rollback_test.sh WINDOW CLI
set -uo pipefail
window=${1:?the sunrise program}
cli=${2:?the sunrise-cli program}
command -v strace >/dev/null || { echo "strace is missing"; exit 77; }
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
report=(--day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N
        --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=, --year-report)
failures=0

path=$("$cli" "${report[@]}") || { echo "the first report failed"; exit 1; }
cp "$path" "$work/document"

for entry in SIGTERM:ftruncate:1 SIGINT:fsync:1; do
  IFS=: read -r signal syscall n <<<"$entry"
  cp "$work/document" "$path"
  # A report killed at its second write into the file, once its journal
  # and a part of its document are written.
  { strace -f -qq -o /dev/null -P "$path" -e trace=write -e inject=write:signal=SIGKILL:when=2 \
      "$cli" "${report[@]}" >/dev/null; } 2>/dev/null
  [ -e "$path-journal" ] || { echo "FAILED ($entry): the killed report left no journal"; failures=$((failures + 1)); continue; }
  { timeout 60 strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall:signal=$signal:when=$n" \
      "$window" >/dev/null; } 2>/dev/null
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  problems=()
  [ "$status" -eq "$expected" ] || problems+=("exit status $status, expected $expected")
  [ ! -e "$path-journal" ] || problems+=("the journal was left")
  cmp -s "$work/document" "$path" || problems+=("the file is not the earlier document")
  if [ ${#problems[@]} -gt 0 ]; then
    echo "FAILED ($signal at $syscall number $n): ${problems[*]}"
    failures=$((failures + 1))
  fi
done
echo "2 signals during the start's rollback; $failures failed"
[ "$failures" -eq 0 ]
