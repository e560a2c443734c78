#!/usr/bin/env bash
# A Year report killed at every system call that changes its file or its
# folder (each write, sync, truncate, lock, unlink, rename, dup and close,
# counted first on a whole run), and told to end by SIGTERM, SIGINT and
# SIGHUP at a few points. Each case starts with the report file holding one
# earlier document. Right after the kill the earlier document is intact;
# after the next start of the program (a run that is refused) the file is
# the earlier document followed only by whole documents, and after one more
# report the same, with nothing else left in the folder. Killed where there
# was no file, a report leaves nothing or whole documents once the program
# has started again. A call that fails instead leaves the file as it was,
# and the run says so by its status. A lock that the file system refuses
# leaves no file behind.
set -uo pipefail
cli=${1:?the sunrise-cli program}
command -v strace >/dev/null || { echo "strace is missing"; exit 77; }
# LeakSanitizer stops the world with ptrace, which a program under strace
# cannot; the sanitized build's leaks are looked for by the other tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$work/Sunrise
place=(--lat-deg 55 --lat-min 45 --lat-side N
       --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=,)
calls=write,pwrite64,writev,fsync,fdatasync,sync_file_range,ftruncate,truncate,flock,unlink,unlinkat,rename,renameat,renameat2,dup,dup2,dup3,close
failures=0

path=$("$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder") || { echo "the first report failed"; exit 1; }
name=$(basename "$path")
cp "$path" "$work/document"
size=$(stat -c %s "$work/document")

fail() {
  echo "FAILED ($case): $*"
  failures=$((failures + 1))
}

# Nothing but the report file in the folder, and the file whole documents
# only, at least $1 of them (with 0, no file at all will do too, but not an
# empty one).
check_whole() {
  local least=$1 what=$2 length count
  local others
  others=$(find "$folder" -mindepth 1 ! -name "$name" -printf '%f\n')
  [ -z "$others" ] || fail "$what: also in the folder: $others"
  if [ ! -e "$path" ]; then
    [ "$least" -eq 0 ] || fail "$what: no report file"
    return
  fi
  length=$(stat -c %s "$path")
  count=$((length / size))
  if [ "$count" -eq 0 ] || [ $((count * size)) -ne "$length" ] || [ "$count" -lt "$least" ]; then
    fail "$what: $length bytes, not whole documents of $size"
    return
  fi
  : >"$work/expected"
  for ((i = 0; i < count; i++)); do cat "$work/document" >>"$work/expected"; done
  cmp -s "$work/expected" "$path" || fail "$what: the documents are not those of the report"
}

# The earlier document unchanged at the start of the file.
check_earlier_intact() {
  cmp -s -n "$size" "$work/document" "$path" || fail "right after the kill the earlier document is changed"
}

reset() {
  rm -rf "$folder"
  mkdir "$folder"
  cp "$work/document" "$path"
}

# Each call of one whole report into a file that holds one document, as
# SYSCALL:N for the Nth call of that name; the calls on the report's folder
# and files (a path argument, or a descriptor whose path -y shows) also go
# to own_cases.
reset
strace -f -qq -y -o "$work/trace" -e trace="$calls" "$cli" --day 1 --month 1 --year 2024 "${place[@]}" \
  --year-report="$folder" >/dev/null
cases=()
own_cases=()
while read -r entry own; do
  cases+=("$entry")
  [ "$own" = own ] && own_cases+=("$entry")
done < <(sed -E 's/^[0-9]+ +//' "$work/trace" | awk -v folder="$folder" '
  /^[a-z0-9_]+\(/ {
    name = substr($0, 1, index($0, "(") - 1)
    n[name]++
    own = index($0, "(\"" folder) || index($0, "<" folder)  # a path or a descriptor of the folder
    print name ":" n[name], (own ? "own" : "other")
  }')
[ ${#cases[@]} -gt 10 ] && [ ${#own_cases[@]} -gt 3 ] || { echo "counted too few calls:"; cat "$work/trace"; exit 1; }

for entry in "${cases[@]}"; do
  syscall=${entry%%:*}
  n=${entry##*:}
  case="SIGKILL at $syscall number $n"
  reset
  { strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall:signal=SIGKILL:when=$n" \
      "$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null; } 2>/dev/null
  check_earlier_intact
  # The next start of the program, refused: 2023 is not a leap year.
  "$cli" --day 29 --month 2 --year 2023 "${place[@]}" --year-report="$folder" >/dev/null 2>&1
  check_whole 1 "after the next start"
  "$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null 2>&1 || fail "the next report failed"
  check_whole 2 "after the next report"
done

# The same into a folder without the file: after the next start the folder
# holds nothing or whole documents, and after one more report whole ones.
for entry in "${cases[@]}"; do
  syscall=${entry%%:*}
  n=${entry##*:}
  case="SIGKILL at $syscall number $n, no file before"
  rm -rf "$folder"
  mkdir "$folder"
  { strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall:signal=SIGKILL:when=$n" \
      "$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null; } 2>/dev/null
  "$cli" --day 29 --month 2 --year 2023 "${place[@]}" --year-report="$folder" >/dev/null 2>&1
  check_whole 0 "after the next start"
  "$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null 2>&1 || fail "the next report failed"
  check_whole 1 "after the next report"
done

# A call on the report's files that fails (EIO) instead: never status 0
# without one more whole document; nothing else in the folder.
for entry in "${own_cases[@]}"; do
  syscall=${entry%%:*}
  n=${entry##*:}
  case="EIO at $syscall number $n"
  reset
  strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall:error=EIO:when=$n" \
    "$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null 2>&1
  status=$?
  check_whole 1 "after the failure"
  length=$(stat -c %s "$path")
  if [ "$status" -eq 0 ] && [ "$length" -ne $((2 * size)) ]; then fail "status 0 without the report"; fi
done

# Where there was no file, each call that looks at the folder or the file
# (every stat, open and lock of the run) failing with EIO instead: a run
# that fails leaves no file, not even an empty one, and a run with status 0
# wrote one whole document.
looks=newfstatat,openat,flock
rm -rf "$folder"
mkdir "$folder"
strace -f -qq -o "$work/trace" -e trace="$looks" "$cli" --day 1 --month 1 --year 2024 "${place[@]}" \
  --year-report="$folder" >/dev/null
looking_cases=()
while read -r entry; do looking_cases+=("$entry"); done < <(sed -E 's/^[0-9]+ +//' "$work/trace" | awk '
  /^[a-z0-9_]+\(/ { name = substr($0, 1, index($0, "(") - 1); print name ":" ++n[name] }')
for entry in "${looking_cases[@]}"; do
  syscall=${entry%%:*}
  n=${entry##*:}
  case="EIO at $syscall number $n, no file before"
  rm -rf "$folder"
  mkdir "$folder"
  strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall:error=EIO:when=$n" \
    "$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null 2>&1
  status=$?
  if [ "$status" -eq 0 ]; then
    check_whole 1 "after a run with status 0"
  elif [ -d "$folder" ] && [ -n "$(ls -A "$folder")" ]; then
    fail "a failed run left in the folder: $(ls -A "$folder")"
  fi
done

# An ending signal puts the file back and ends the program by that signal.
for entry in SIGTERM:write:1 SIGTERM:write:2 SIGTERM:fsync:1 SIGTERM:fsync:3 SIGTERM:unlink:1 SIGINT:write:2 SIGHUP:fsync:3; do
  IFS=: read -r signal syscall n <<<"$entry"
  case="$signal at $syscall number $n"
  reset
  { strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall:signal=$signal:when=$n" \
      "$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null; } 2>/dev/null
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
  check_whole 1 "right after the signal"
  [ "$(stat -c %s "$path")" -eq "$size" ] || fail "the report was left in the file"
done

# An ending signal while the next start rolls back what a killed report
# left (cutting the file, bringing it to the device, removing the journal)
# finishes the rollback before it ends the program.
for entry in SIGTERM:ftruncate:1 SIGINT:ftruncate:1 SIGHUP:fsync:1; do
  IFS=: read -r signal syscall n <<<"$entry"
  case="$signal at $syscall number $n of the rollback"
  reset
  { strace -f -qq -o /dev/null -P "$path" -e trace=write -e inject=write:signal=SIGKILL:when=2 \
      "$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null; } 2>/dev/null
  [ -e "$path-journal" ] || { fail "the killed report left no journal"; continue; }
  { strace -f -qq -o /dev/null -e trace="$syscall" -e inject="$syscall:signal=$signal:when=$n" \
      "$cli" --day 29 --month 2 --year 2023 "${place[@]}" --year-report="$folder" >/dev/null; } 2>/dev/null
  status=$?
  expected=$((128 + $(kill -l "$signal")))
  [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
  check_whole 1 "right after the signal"
  [ "$(stat -c %s "$path")" -eq "$size" ] || fail "the killed report was left in the file"
done

# A start that takes away many files a killed report left (empty report
# files, journals) brings the folder to the device once, after all of them.
case="the folder synchronised once"
reset
for i in $(seq 2 21); do
  : >"$folder/$(basename "$path" | sed "s/ с 1\.1\./ с $i.1./")"
done
strace -f -qq -y -o "$work/trace" -e trace=fsync,fdatasync \
  "$cli" --day 29 --month 2 --year 2023 "${place[@]}" --year-report="$folder" >/dev/null 2>&1
synced=$(grep -c "sync([0-9]*<$folder>" "$work/trace")
[ "$synced" -eq 1 ] || fail "the folder was synchronised $synced times"
check_whole 1 "after the start"

# A lock the file system refuses: an error, and no file where there was none.
case="flock refused"
rm -rf "$folder"
strace -f -qq -o /dev/null -e trace=flock -e inject=flock:error=ENOLCK \
  "$cli" --day 1 --month 1 --year 2024 "${place[@]}" --year-report="$folder" >/dev/null 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
grep -q 'Причина: файловая система не позволяет заблокировать файл\.' "$work/err" || fail "reason: $(cat "$work/err")"
[ -z "$(ls -A "$folder")" ] || fail "left in the folder: $(ls -A "$folder")"

echo "${#cases[@]} kills into a file and as many into none, ${#own_cases[@]} failed calls," \
  "${#looking_cases[@]} failed looks into none, 10 signals; $failures failed"
[ "$failures" -eq 0 ]
