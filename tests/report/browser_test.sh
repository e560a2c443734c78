#!/usr/bin/env bash
# Opens a year report in headless Chromium and checks what a reader sees:
# the file is Windows-1251 without a declared character set, so the browser
# must recognise the Cyrillic text by itself.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

path=$("$cli" --day 1 --month 1 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N \
  --lon-deg 37 --lon-min 37 --lon-side E --zone 3 --decimal-sep=, --year-report="$work/Sunrise")
cp "$path" "$work/report.html"

flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile")
# Chromium refuses to start as root with its sandbox on.
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
timeout 120 chromium "${flags[@]}" --dump-dom "file://$work/report.html" >"$work/dom.html" 2>/dev/null

status=0
for expected in "Расчет восхода и захода Солнца" "на период с 1.1.2024 до конца года" \
                "Широта 55 град. 45 мин.  N" "Азимут восхода" \
                "<td><h3>01.01.2024</h3></td><td><h3>8 ч 59 м </h3></td><td><h3>16 ч 7 м </h3></td>" \
                "N 134,13 E" "Автор Тальвеш"; do
  if ! grep -qF -- "$expected" "$work/dom.html"; then
    echo "not shown: $expected"
    status=1
  fi
done
[ $status -eq 0 ] && echo "the browser shows the report's Russian text and times"
exit $status
