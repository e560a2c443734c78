#!/usr/bin/env python3
"""The batch against the one-line runs: for a set of field sets, every line
that sunrise-cli --batch writes is, member for member, the object that
sunrise-cli --json writes for the same fields given as options; with
--year-report or --year-chart each line writes the file that the one-line
run writes, byte for byte; and with --year-report --csv each line's rows are
the one-line run's table.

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

    # Reports and charts: one file a line, each as the one-line run writes
    # it. The places share dates and longitudes, whose parts the batch
    # computes once, and some keep summer time by a zone's rules.
    places = [{"day": day, "month": month, "year": "2024", "lat-deg": str(lat), "lat-min": "30", "lat-side": side,
               "lon-deg": "37", "lon-min": "37", "lon-side": "E", "zone": "3"}
              for day, month in (("1", "12"), ("15", "3")) for lat in (10, 55, 68) for side in "NS"]
    for kind, extra in (("report", []), ("report", ["--summer-switch=tz:Europe/Moscow"]), ("chart", []),
                        ("chart", ["--summer-switch=none"])):
        with tempfile.TemporaryDirectory() as batch_folder, tempfile.TemporaryDirectory() as alone_folder:
            batch = "".join(json.dumps(p) + "\n" for p in places)
            done = subprocess.run([cli, "--batch", "-", f"--year-{kind}={batch_folder}"] + extra,
                                  input=batch.encode(), capture_output=True, check=False)
            lines = [json.loads(line) for line in done.stdout.decode().splitlines()]
            if done.returncode != 0 or len(lines) != len(places):
                print(f"{kind} {extra}: status {done.returncode}, {len(lines)} lines: {done.stderr.decode()[:300]}")
                return 1
            for number, (place, line) in enumerate(zip(places, lines), start=1):
                alone = one_line_run(cli, place, [f"--year-{kind}={alone_folder}"] + extra)
                path = alone.stdout.decode().strip()
                if line.get("line") != number or os.path.basename(line.get("path", "")) != os.path.basename(path):
                    print(f"{kind} {extra} line {number}: {line} against {path}")
                    failures += 1
                    continue
                with open(line["path"], "rb") as a, open(path, "rb") as b:
                    if a.read() != b.read():
                        print(f"{kind} {extra} line {number}: the files differ")
                        failures += 1

    # Year tables as CSV: each line's rows are the one-line run's, after
    # the line's number; a refused line is one row with its reason, and the
    # random field sets above (some refused) run on several threads.
    for extra in ([], ["--summer-switch=none"], ["--jobs=3"]):
        sets_here = places + sets[:20]
        batch = "".join(json.dumps(p) + "\n" for p in sets_here)
        done = subprocess.run([cli, "--batch", "-", "--year-report", "--csv"] + extra, input=batch.encode(),
                              capture_output=True, check=False)
        rows = done.stdout.decode().splitlines()
        if not rows or not rows[0].startswith("line,date,") or not rows[0].endswith(",error"):
            print(f"year CSV {extra}: header {rows[:1]}")
            return 1
        want = [rows[0]]
        any_refused = False
        for number, fields in enumerate(sets_here, start=1):
            alone = one_line_run(cli, fields, ["--year-report", "--csv"] + [e for e in extra if "jobs" not in e])
            if alone.returncode != 0:
                any_refused = True
                want.append(None)  # the line's refusal
                continue
            want += [f"{number},{row}," for row in alone.stdout.decode().splitlines()[1:]]
        got = rows
        if len(got) != len(want):
            print(f"year CSV {extra}: {len(got)} rows, the one-line runs {len(want)}")
            failures += 1
            continue
        for at, (g, w) in enumerate(zip(got, want)):
            if w is None:
                cells = g.split(",", 16)
                if len(cells) != 17 or any(cells[1:16]) or not cells[16]:
                    print(f"year CSV {extra}: row {at} should be a refusal: {g[:120]}")
                    failures += 1
            elif g != w:
                print(f"year CSV {extra}: row {at}: {g} against {w}")
                failures += 1
        if done.returncode != (1 if any_refused else 0):
            print(f"year CSV {extra}: status {done.returncode}, with refused lines: {any_refused}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
