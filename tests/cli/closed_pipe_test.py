#!/usr/bin/env python3
"""A reader that has closed its end of the pipe ends the run quietly.

closed_pipe_test.py CLI [RUNNER...]: RUNNER is what starts the program
(wine-run for the Windows program); FOLDER_PREFIX, when set, is put before
the report folder's path (Z: for a Unix folder under Wine).

Every kind of output goes into a pipe whose reading end was closed before
the program started, so that its first write meets the closed pipe (EPIPE;
ERROR_NO_DATA on Windows). The run must end with status 1 (output that did
not arrive), not by a signal, and say nothing on standard error: above all
not a file-system fault. A report or chart is still written whole.
"""
import os
import subprocess
import sys
import tempfile

cli = sys.argv[1]
runner = sys.argv[2:]
prefix = os.environ.get("FOLDER_PREFIX", "")
place = ["--day", "1", "--month", "1", "--year", "2024", "--lat-deg", "55", "--lat-min", "45",
         "--lat-side", "N", "--lon-deg", "37", "--lon-min", "37", "--lon-side", "E", "--zone", "3"]

failures = []
with tempfile.TemporaryDirectory() as work:
    folder = os.path.join(work, "Sunrise")
    cases = [
        ("the day's sentences", place),
        ("JSON", place + ["--json"]),
        ("a refusal as JSON", ["--day", "1", "--json"]),
        ("the CSV table", place + ["--year-report", "--csv"]),
        ("the help", ["--help"]),
        ("the version", ["--version"]),
        ("the report's path", place + ["--year-report=" + prefix + folder]),
        ("the chart's path", place + ["--year-chart=" + prefix + folder]),
    ]
    for name, args in cases:
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            run = subprocess.run(runner + [cli] + args, stdout=write_end, stderr=subprocess.PIPE,
                                 stdin=subprocess.DEVNULL, timeout=120)
        finally:
            os.close(write_end)
        err = run.stderr.decode("utf-8", "replace")
        if run.returncode != 1:
            failures.append("%s: status %d, expected 1; standard error: %s" % (name, run.returncode, err))
        elif err:
            failures.append("%s: standard error should be empty: %s" % (name, err))
    written = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    if not any(f.endswith(".htm") or f.endswith(".html") for f in written):
        failures.append("the report was not written: %s" % written)
    if not any(f.endswith(".svg") for f in written):
        failures.append("the chart was not written: %s" % written)
    leftovers = [f for f in written if "journal" in f or ".new" in f]
    if leftovers:
        failures.append("left beside the files: %s" % leftovers)

for failure in failures:
    print(failure)
if failures:
    sys.exit(1)
print("every output into a closed pipe ended quietly with status 1")
