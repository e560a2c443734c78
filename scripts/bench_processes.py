#!/usr/bin/env python3
"""Whole-process figures of sunrise-cli, each as a ratio of one run:

- one day's process against `--version` (hyperfine's medians), and the
  peak memory of the day's process;
- 1,000 places through `--batch` against 1,000 processes, one a place;
- the 64,800 places of the whole-degree world grid through `--batch` on one
  core (`--jobs=1`) and on all of them.

    bench_processes.py CLI
"""
import json
import os
import subprocess
import sys
import tempfile
import time

MOSCOW = ["--day", "1", "--month", "1", "--year", "2024", "--lat-deg", "55", "--lat-min", "45", "--lat-side", "N",
          "--lon-deg", "37", "--lon-min", "37", "--lon-side", "E", "--zone", "3"]


def hyperfine_medians(commands):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(["hyperfine", "-N", "--warmup", "20", "--runs", "300", "--export-json", out.name, "--style",
                        "none"] + commands, check=True, stdout=subprocess.DEVNULL)
        return [r["median"] for r in json.load(open(out.name))["results"]]


def peak_kib(args):
    # GNU time reports the process's own peak (a child of Python would
    # start as a copy of Python and count its pages).
    done = subprocess.run(["/usr/bin/time", "-f", "%M"] + args, check=True, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE)
    return int(done.stderr.decode().strip().splitlines()[-1])


def places(count):
    for i in range(count):
        lat, lon = i % 90, (i * 7) % 180
        yield {"day": str(1 + i % 28), "month": str(1 + i % 12), "year": "2024", "lat-deg": str(lat),
               "lat-side": "N", "lon-deg": str(lon), "lon-side": "E", "zone": str(int((lon + 7.5) / 15))}


def seconds(args, stdin=None):
    start = time.perf_counter()
    subprocess.run(args, input=stdin, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start


def best_of(runs, function):
    return min(function() for _ in range(runs))


def main():
    cli = sys.argv[1]
    print(f"one day's peak memory: {peak_kib([cli] + MOSCOW) / 1024:.1f} MiB")
    day = " ".join([cli] + MOSCOW)
    day_median, version_median = hyperfine_medians([day, f"{cli} --version"])
    print(f"one day: {day_median * 1e3:.2f} ms, --version: {version_median * 1e3:.2f} ms, "
          f"ratio {day_median / version_median:.2f}")

    lines = [json.dumps(p) for p in places(1000)]
    batch = ("\n".join(lines) + "\n").encode()
    batch_seconds = best_of(5, lambda: seconds([cli, "--batch", "-"], batch))

    def one_each():
        start = time.perf_counter()
        for p in places(1000):
            subprocess.run([cli] + [f"--{k}={v}" for k, v in p.items()] + ["--json"], check=False,
                           stdout=subprocess.DEVNULL)
        return time.perf_counter() - start
    processes_seconds = best_of(2, one_each)
    print(f"1,000 places: {batch_seconds * 1e3:.1f} ms through --batch, {processes_seconds:.2f} s as processes, "
          f"ratio {processes_seconds / batch_seconds:.0f}")

    grid = []
    for lat in range(-90, 90):
        for lon in range(-179, 181):
            east = lon >= 0
            grid.append(json.dumps({"lat-deg": str(abs(lat)), "lat-side": "N" if lat >= 0 else "S",
                                    "lon-deg": str(abs(lon)), "lon-side": "E" if east else "W",
                                    "zone": str(int((lon + (7.5 if east else -7.5)) / 15))}))
    grid_input = ("\n".join(grid) + "\n").encode()
    day_options = ["--day", "21", "--month", "6", "--year", "2024", "--csv"]
    one_core = best_of(3, lambda: seconds([cli, "--batch", "-", "--jobs=1"] + day_options, grid_input))
    all_cores = best_of(3, lambda: seconds([cli, "--batch", "-"] + day_options, grid_input))
    print(f"world grid, {len(grid)} places, a day each as CSV: {one_core:.3f} s on one core, "
          f"{all_cores:.3f} s on {os.cpu_count()}")


if __name__ == "__main__":
    main()
