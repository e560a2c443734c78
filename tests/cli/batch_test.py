#!/usr/bin/env python3
"""The batch against the one-line runs: for a set of field sets, every line
that sunrise-cli --batch writes is, member for member, the object that
sunrise-cli --json writes for the same fields given as options; and with
--year-report each line writes the report that the one-line run writes,
byte for byte.

    batch_test.py CLI
"""
import json
import os
import random
import subprocess
import sys
import tempfile

OPTIONS = ["day", "month", "year", "lat-deg", "lat-min", "lat-side", "lon-deg", "lon-min", "lon-side", "zone",
           "summer", "twilight"]


def field_sets(count):
    rng = random.Random(20240101)
    sets = []
    for _ in range(count):
        fields = {
            "day": str(rng.randint(1, 31)), "month": str(rng.randint(1, 12)), "year": str(rng.randint(1950, 2100)),
            "lat-deg": str(rng.randint(0, 89)), "lat-min": str(rng.randint(0, 59)), "lat-side": rng.choice("NSns"),
            "lon-deg": str(rng.randint(0, 179)), "lon-min": str(rng.randint(0, 59)), "lon-side": rng.choice("EWew"),
            "zone": str(rng.randint(-12, 12)), "summer": rng.choice(["", "1"]), "twilight": rng.choice(["-6", "-7"]),
        }
        # Some lines leave fields out, and some a field empty.
        for name in rng.sample(OPTIONS, rng.choice([0, 0, 0, 1, 2])):
            if rng.random() < 0.5:
                del fields[name]
            else:
                fields[name] = ""
        sets.append(fields)
    return sets


def one_line_run(cli, fields, extra):
    args = [cli] + [f"--{name}={text}" for name, text in fields.items()] + extra
    return subprocess.run(args, capture_output=True, check=False)


def main():
    cli = sys.argv[1]
    failures = 0
    sets = field_sets(60)
    batch = "".join(json.dumps(fields) + "\n" for fields in sets)
    done = subprocess.run([cli, "--batch", "-", "--jobs=4"], input=batch.encode(), capture_output=True, check=False)
    lines = done.stdout.decode().splitlines()
    if len(lines) != len(sets):
        print(f"{len(sets)} lines in, {len(lines)} out")
        return 1
    any_refused = False
    for number, (fields, line) in enumerate(zip(sets, lines), start=1):
        alone = one_line_run(cli, fields, ["--json"])
        if alone.returncode == 2:
            # A text the options refuse is the line's error, with its field.
            got = json.loads(line)
            if got.get("line") != number or "error" not in got:
                print(f"line {number}: the options refuse {fields}, the batch wrote {line[:120]}")
                failures += 1
            any_refused = True
            continue
        any_refused = any_refused or alone.returncode == 1
        if json.loads(line) != json.loads(alone.stdout):
            print(f"line {number}: {fields} differs from the one-line run")
            failures += 1
    if done.returncode != (1 if any_refused else 0):
        print(f"status {done.returncode}, with refused lines: {any_refused}")
        failures += 1

    # Reports: one file a line, each as the one-line run writes it.
    places = [{"day": "1", "month": "12", "year": "2024", "lat-deg": str(lat), "lat-min": "30", "lat-side": "N",
               "lon-deg": "37", "lon-min": "37", "lon-side": "E", "zone": "3"} for lat in (10, 55, 68)]
    with tempfile.TemporaryDirectory() as batch_folder, tempfile.TemporaryDirectory() as alone_folder:
        batch = "".join(json.dumps(p) + "\n" for p in places)
        done = subprocess.run([cli, "--batch", "-", f"--year-report={batch_folder}"], input=batch.encode(),
                              capture_output=True, check=False)
        lines = [json.loads(line) for line in done.stdout.decode().splitlines()]
        if done.returncode != 0 or len(lines) != len(places):
            print(f"reports: status {done.returncode}, {len(lines)} lines: {done.stderr.decode()[:300]}")
            return 1
        for number, (place, line) in enumerate(zip(places, lines), start=1):
            alone = one_line_run(cli, place, [f"--year-report={alone_folder}"])
            path = alone.stdout.decode().strip()
            if line.get("line") != number or os.path.basename(line.get("path", "")) != os.path.basename(path):
                print(f"report line {number}: {line} against {path}")
                failures += 1
                continue
            with open(line["path"], "rb") as a, open(path, "rb") as b:
                if a.read() != b.read():
                    print(f"report line {number}: the files differ")
                    failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
