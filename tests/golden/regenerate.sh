#!/usr/bin/env bash
# Writes the golden files again from this program: builds sunrise-cli in its
# own tree (build-golden/, with the site address the golden reports name),
# runs it on the field texts of every line of compute_command.jsonl and on
# the inputs of the two reports, and writes the files in place. Review the
# change with `git diff tests/golden` before committing it: every changed
# figure or byte must be one the change meant.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tree=$root/build-golden

cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DSUNRISE_QT_WINDOW=OFF -DSUNRISE_SITE_ADDRESS=https://example.org >/dev/null
cmake --build "$tree" --target sunrise-cli >/dev/null
cli=$tree/src/cli/sunrise-cli

python3 - "$cli" "$here/compute_command.jsonl" <<'PY'
import json
import subprocess
import sys

cli, path = sys.argv[1], sys.argv[2]
options = {"Text1": "--day", "Text2": "--month", "Text3": "--year", "Text4": "--lat-deg",
           "Text7": "--lat-min", "Text9": "--lat-side", "Text5": "--lon-deg", "Text8": "--lon-min",
           "Text10": "--lon-side", "Text6": "--zone", "Text11": "--summer", "Text12": "--twilight"}
lines = []
kept = 0
with open(path, encoding="utf-8") as f:
    for line in f:
        fields = json.loads(line)["fields"]
        args = [cli, "--json", "--decimal-sep=,"] + [f"{options[k]}={v}" for k, v in fields.items()]
        done = subprocess.run(args, capture_output=True, check=False)
        if done.returncode == 2:
            # Texts that no field holds: the command line refuses them, and
            # the line stays as it is.
            kept += 1
            lines.append(line.rstrip("\n"))
            continue
        expected = json.loads(done.stdout)
        lines.append(json.dumps({"fields": fields, "expected": expected}, ensure_ascii=False, separators=(",", ":")))
with open(path, "w", encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")
if kept:
    print(f"{kept} lines of compute_command.jsonl hold texts that no field takes; the command line refuses them "
          "and they were kept as they are: the golden test still runs them through the Compute command")
PY

# report FILE FIELD-OPTIONS...: one report, from a folder of its own.
report() {
  local golden=$1
  shift
  local dir
  dir=$(mktemp -d)
  "$cli" --decimal-sep=, --year-report="$dir" "$@" >/dev/null
  cp "$dir"/*.html "$here/$golden"
  rm -r "$dir"
}
report report_moscow_2024-12-01.html --day 1 --month 12 --year 2024 --lat-deg 55 --lat-min 45 --lat-side N \
  --lon-deg 37 --lon-min 37 --lon-side E --zone 3
report report_south_polar_2024-11-01.html --day 1 --month 11 --year 2024 --lat-deg 70 --lat-min 30 --lat-side S \
  --lon-deg 65 --lon-min= --lon-side W --zone=-4 --summer 1 --twilight=-7
git -C "$root" diff --stat -- tests/golden
