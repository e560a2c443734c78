#!/usr/bin/env bash
# A year chart killed (SIGKILL) at every system call that changes its files
# or its folder (each open, lock, write, sync, dup, rename, unlink and
# close, counted first on a whole run), and told to end by SIGTERM, SIGINT
# and SIGHUP at each of them, into a folder that holds an earlier chart and
# into one that holds none; and each of those calls failing with EIO. The
# chart's name always holds a whole chart, the earlier one or the new one.
# An ending signal or a failure leaves no new file beside it; a kill leaves
# at most one, which the next chart removes, and so do the next report and
# the next start of the program (a run that is refused). A new file of a
# program that still runs or holds it, and names that only look like one,
# stay.
set -uo pipefail
cli=${1:?the sunrise-cli program}
command -v strace >/dev/null || { echo "strace is missing"; exit 77; }
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/Sunrise
place=(--lat-deg 55 --lat-min 45 --lat-side N
       --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=,)
chart=(--day 1 --month 1 --year 2024 "${place[@]}" --year-chart="$folder")
refused=(--day 29 --month 2 --year 2023 "${place[@]}" --year-report="$folder")
calls=openat,flock,write,fsync,fdatasync,dup,dup2,dup3,rename,renameat,renameat2,unlink,unlinkat,close
failures=0

path=$("$cli" "${chart[@]}") || { echo "the first chart failed"; exit 1; }
name=$(basename "$path")
cp "$path" "$work/chart"
earlier='<svg>the earlier chart</svg>'

fail() {
  echo "FAILED ($case): $*"
  failures=$((failures + 1))
}

# The name holds the earlier chart (with $1 = earlier), the new one, or,
# with $1 = none, nothing at all.
check_name() {
  if [ ! -e "$path" ]; then
    [ "$1" = none ] || fail "$2: no chart at its name"
  elif ! cmp -s "$work/chart" "$path" && [ "$(cat "$path")" != "$earlier" -o "$1" != earlier ]; then
    fail "$2: the name holds $(stat -c %s "$path") bytes of no whole chart"
  fi
}

# Nothing in the folder but the chart (and no new file beside it).
check_alone() {
  local others
  others=$(find "$folder" -mindepth 1 ! -name "$name" -printf '%f\n')
  [ -z "$others" ] || fail "$1: also in the folder: $others"
}

reset() {
  rm -rf "$folder"
  mkdir "$folder"
  if [ "$1" = earlier ]; then printf '%s' "$earlier" >"$path"; fi
}

# The calls of a whole chart over an earlier one, as SYSCALL:N for the Nth
# call of that name, where they touch the folder or its files.
reset earlier
strace -f -qq -y -o "$work/trace" -e trace="$calls" "$cli" "${chart[@]}" >/dev/null
cases=()
while read -r entry; do cases+=("$entry"); done < <(sed -E 's/^[0-9]+ +//' "$work/trace" | awk -v folder="$folder" '
  /^[a-z0-9_]+\(/ {
    name = substr($0, 1, index($0, "(") - 1)
    n[name]++
    if (index($0, folder)) print name ":" n[name]
  }')
[ ${#cases[@]} -gt 6 ] || { echo "counted too few calls:"; cat "$work/trace"; exit 1; }

for before in earlier none; do
  for entry in "${cases[@]}"; do
    syscall=${entry%%:*}
    n=${entry##*:}
    for signal in SIGKILL SIGTERM SIGINT SIGHUP; do
      case="$signal at $syscall number $n, $before before"
      reset "$before"
      { strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall:signal=$signal:when=$n" \
          "$cli" "${chart[@]}" >/dev/null; } 2>/dev/null
      check_name "$before" "right after the signal"
      if [ "$signal" != SIGKILL ]; then
        check_alone "right after the signal"
        continue
      fi
      # What the kill left, for the next start and the next report.
      cp -a "$folder" "$work/left"
      "$cli" "${refused[@]}" >/dev/null 2>&1
      check_name "$before" "after the next start"
      check_alone "after the next start"
      rm -rf "$folder"
      mv "$work/left" "$folder"
      "$cli" --day 1 --month 12 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null 2>&1 ||
        fail "the next report failed"
      find "$folder" -name '*.html' -delete
      check_alone "after the next report"
      mv "$folder" "$work/left"
      mkdir "$folder"
      "$cli" "${chart[@]}" >/dev/null 2>&1 || fail "the next chart failed"
      check_name earlier "after the next chart"
      check_alone "after the next chart"
      rm -rf "$work/left"
    done
  done
done

# A call that fails (EIO) instead: the name holds the earlier chart, or the
# new one with status 0, and nothing is left beside it.
for entry in "${cases[@]}"; do
  syscall=${entry%%:*}
  n=${entry##*:}
  case="EIO at $syscall number $n"
  reset earlier
  strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall:error=EIO:when=$n" \
    "$cli" "${chart[@]}" >/dev/null 2>&1
  status=$?
  check_name earlier "after the failure"
  check_alone "after the failure"
  if [ "$status" -eq 0 ] && ! cmp -s "$work/chart" "$path"; then fail "status 0 without the new chart"; fi
done

# What no chart of a run that is over has left: a new file whose program
# still runs, one that a program holds locked (from another machine, with a
# shared folder), and names that only look like a chart's new file.
case="files that are not leftovers"
reset earlier
sleep 60 &
live=$!
true &
gone=$!
wait "$gone"
keep=("$name.new-$live-1" "$name.new-$gone" "$name.new-$gone-" "$name.new-0$gone-1" "$name.new-$gone-1.bak"
      "notes.svg.new-$gone-1")
for kept in "${keep[@]}"; do : >"$folder/$kept"; done
: >"$folder/$name.new-$gone-7"
keep+=("$name.new-$gone-2")
exec {held}>"$folder/$name.new-$gone-2"
flock -x "$held"
"$cli" "${chart[@]}" >/dev/null 2>&1 || fail "the chart failed"
exec {held}>&-
kill "$live"
for kept in "${keep[@]}"; do [ -e "$folder/$kept" ] || fail "$kept was removed"; done
[ ! -e "$folder/$name.new-$gone-7" ] || fail "the leftover of a process that is gone stayed"

echo "${#cases[@]} calls, each with four signals into a chart and into none, and failing; $failures failed"
[ "$failures" -eq 0 ]
