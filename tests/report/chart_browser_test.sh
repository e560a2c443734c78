#!/usr/bin/env bash
# The chart of the year from the command line, as a reader gets it: one
# .svg in the folder, printed with its full path, well-formed XML, replaced
# whole by a second run, refused as the report is; then drawn by headless
# Chromium into a picture of many colours (skipped, status 77, without
# Chromium or ImageMagick).
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
murmansk=(--day 1 --month 1 --year 2024 --lat-deg 68 --lat-min 58 --lat-side N
          --lon-deg 33 --lon-min 5 --lon-side E --zone 3 --decimal-sep=,)

path=$("$cli" "${murmansk[@]}" --year-chart="$work/charts")
[ "$path" = "$work/charts/Восход и заход Солнца с 1.1.2024 на широте 68,97.svg" ] || { echo "printed: $path"; exit 1; }
[ "$(ls -A "$work/charts" | wc -l)" -eq 1 ] || { echo "not one file:"; ls -A "$work/charts"; exit 1; }
xmllint --noout "$path"
first=$(md5sum <"$path")

# Over an older, longer file of that name: the chart replaces it, nothing
# is appended and nothing is left beside it.
head -c 200000 /dev/zero | tr '\0' x >"$path"
[ "$("$cli" "${murmansk[@]}" --year-chart="$work/charts")" = "$path" ]
[ "$(md5sum <"$path")" = "$first" ] || { echo "the second chart differs from the first"; exit 1; }
[ "$(ls -A "$work/charts" | wc -l)" -eq 1 ] || { echo "left beside the chart:"; ls -A "$work/charts"; exit 1; }

# Refused input and an unwritable folder: status 1 and the reason, no file.
if "$cli" "${murmansk[@]}" --lat-deg 95 --year-chart="$work/refused" 2>"$work/err"; then exit 1; fi
[ -s "$work/err" ] && [ ! -e "$work/refused" ]
if "$cli" "${murmansk[@]}" --year-chart=/nonexistent-folder/Sunrise 2>"$work/err"; then exit 1; fi
grep -q '^Не удалось записать файл: /nonexistent-folder/Sunrise/' "$work/err"
grep -q '^Причина: ' "$work/err"

command -v chromium >/dev/null && command -v identify >/dev/null || { echo "no chromium or ImageMagick"; exit 77; }
cp "$path" "$work/chart.svg"
flags=(--headless --disable-gpu --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       --window-size=852,740 --hide-scrollbars)
# Chromium refuses to start as root with its sandbox on.
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
timeout 120 chromium "${flags[@]}" --screenshot="$work/chart.png" "file://$work/chart.svg" >/dev/null 2>&1
# Colours that each cover at least a two-hundredth of the picture (the
# bands, not the edges' shades), and the commonest: less than half of it.
pixels=$(identify -format '%[fx:w*h]' "$work/chart.png")
read -r colours top < <(convert "$work/chart.png" -format %c histogram:info:- |
  awk -v pixels="$pixels" '{ n = $1 + 0; if (n * 200 >= pixels) c++; if (n > top) top = n } END { print c + 0, top + 0 }')
echo "the chart in the browser: $colours colours over a two-hundredth each, the commonest on $top of $pixels pixels"
[ "$colours" -ge 5 ] && [ $((top * 2)) -lt "$pixels" ]
