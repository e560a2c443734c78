#!/usr/bin/env python3
"""Runs the Windows sunrise-cli.exe under Wine and the Linux sunrise-cli on
the same table of field sets (field_sets.py) and compares what they give:
the result lines and refusals in both decimal separators and in the
user's, the exit status, every text of --json (keys, strings, true, false
and null; the figures may differ in their last bits, as MinGW's maths
library is not glibc's, and are only counted), the year report's file name
and every byte of it, the CSV table, and the almanac's text and JSON on a
few days at sea (ALMANAC_CASES).

    cross_check.py LINUX_CLI WINDOWS_CLI WINE_RUN WINE_PREFIX

WINE_RUN is the Windows build tree's wine-run, which runs a program in that
tree's Wine prefix WINE_PREFIX. Exits 0 when everything is the same, 1 with
the differences, 77 when there is no Windows program to compare.
SUNRISE_WINEDEBUG, when set, is Wine's WINEDEBUG for the Windows runs
(their diagnostics then show among the differences).
"""
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import field_sets  # noqa: E402

SKIP = 77

# The almanac on days of every kind: the worked example, polar night and
# polar day at Murmansk, the southern tropics, the equator in the west and a
# leap day; with the moment, the observed bearing and the eye height.
ALMANAC_PLACE = ["--lat-deg=55", "--lat-min=45", "--lat-side=N", "--lon-deg=37", "--lon-min=37", "--lon-side=E",
                 "--zone=3"]
MURMANSK = ["--lat-deg=68", "--lat-min=59", "--lat-side=N", "--lon-deg=33", "--lon-min=06", "--lon-side=E", "--zone=3"]
ALMANAC_CASES = [
    ["--day=1", "--month=1", "--year=2024"] + ALMANAC_PLACE,
    ["--day=1", "--month=1", "--year=2024", "--at=07:30", "--bearing=130,5", "--eye-height=25"] + ALMANAC_PLACE,
    ["--day=21", "--month=12", "--year=2024"] + MURMANSK,
    ["--day=21", "--month=6", "--year=2024", "--at=00:00", "--bearing=359"] + MURMANSK,
    ["--day=15", "--month=3", "--year=1987", "--lat-deg=23", "--lat-min=30", "--lat-side=S", "--lon-deg=46",
     "--lon-min=37", "--lon-side=W", "--zone=-3", "--at=18:45"],
    ["--day=29", "--month=2", "--year=2096", "--lat-deg=0", "--lat-min=0", "--lat-side=N", "--lon-deg=170",
     "--lon-min=0", "--lon-side=W", "--zone=-11", "--summer=1", "--twilight=-7"],
    ["--day=29", "--month=2", "--year=2100"] + ALMANAC_PLACE,
]


class Comparison:
    def __init__(self):
        self.texts = 0          # texts compared (outputs, messages, JSON strings, files)
        self.runs = 0           # runs of each program
        self.figures = 0        # JSON figures seen
        self.figures_differing = 0
        self.figure_members = {}  # member -> (count, largest relative difference)
        self.differences = []

    def same(self, what, linux, windows):
        self.texts += 1
        if linux != windows:
            self.differences.append(f"{what}:\n  Linux:   {linux!r}\n  Windows: {windows!r}")

    def figure(self, member, linux, windows):
        self.figures += 1
        if linux == windows:
            return
        self.figures_differing += 1
        count, largest = self.figure_members.get(member, (0, 0.0))
        # The difference in the golden test's measure: relative to the
        # figure's size, or absolute below 1.
        difference = abs(linux - windows) / max(1.0, abs(linux))
        self.figure_members[member] = (count + 1, max(largest, difference))

    def json(self, what, path, linux, windows):
        if isinstance(linux, bool) or isinstance(windows, bool) or linux is None or windows is None:
            self.same(f"{what} {path}", linux, windows)
        elif isinstance(linux, (int, float)) and isinstance(windows, (int, float)):
            self.figure(path.split(".")[-1], float(linux), float(windows))
        elif isinstance(linux, dict) and isinstance(windows, dict):
            self.same(f"{what} {path} keys", list(linux), list(windows))
            for key in linux:
                if key in windows:
                    self.json(what, f"{path}.{key}", linux[key], windows[key])
        else:
            self.same(f"{what} {path}", linux, windows)


def run(command, env, cwd=None):
    done = subprocess.run(command, env=env, cwd=cwd, capture_output=True, timeout=300)
    return done.returncode, done.stdout, done.stderr


def run_windows(command, env, cwd=None):
    """A Windows program's run under Wine. On a busy machine Wine's own
    process now and then dies by a Unix signal (a negative status here),
    outside the program: such a run is made once more, and said. A crash of
    the program itself ends with its exception's code instead, a positive
    status, and is compared as it is."""
    done = run(command, env, cwd)
    if done[0] < 0:
        print(f"note: Wine ended by signal {-done[0]} running {command[1:]}; once more", file=sys.stderr)
        done = run(command, env, cwd)
    return done


def windows_path(unix_path):
    """The form under which Wine's programs see a Unix path: drive Z: is the
    Unix root."""
    return "Z:" + unix_path.replace("/", "\\")


# The help names each system's own default folder and GPS sources.
HELP_ON_WINDOWS = [
    ("gpsd, gpsd:УЗЕЛ:ПОРТ, udp, udp:ПОРТ, serial:УСТРОЙСТВО, serial:УСТРОЙСТВО:СКОРОСТЬ, tcp:",
     "udp, udp:ПОРТ, serial:COMn, serial:COMn:СКОРОСТЬ, tcp:"),
    ("по умолчанию ~/Sunrise)", "по умолчанию C:\\Sunrise\\)"),
]


def windows_help(linux_help):
    """The Linux help as the Windows program must print it."""
    text = linux_help.decode("utf-8")
    for linux, windows in HELP_ON_WINDOWS:
        if linux not in text:
            raise AssertionError(f"the Linux help no longer says {linux!r}")
        text = text.replace(linux, windows)
    return text.encode("utf-8")


def file_name(printed):
    """The last component of a printed path, whichever the separator."""
    return printed.decode("utf-8", "replace").rstrip("\r\n").replace("\\", "/").rsplit("/", 1)[-1]


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    linux_cli, windows_cli, wine_run, wine_prefix = sys.argv[1:]
    if not (os.path.exists(windows_cli) and os.path.exists(wine_run)):
        print(f"no Windows build to compare with ({windows_cli})")
        return SKIP

    work = tempfile.mkdtemp(prefix="sunrise-cross-check-")
    try:
        return compare(linux_cli, windows_cli, wine_run, wine_prefix, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def compare(linux_cli, windows_cli, wine_run, wine_prefix, work):
    # One locale for both: Wine reads the Unix arguments in its character
    # set, and the user's decimal separator of both is then a full stop.
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
    env.update(LC_ALL="C.UTF-8", LANG="C.UTF-8", HOME=os.path.join(work, "home"), WINEDEBUG=os.environ.get("SUNRISE_WINEDEBUG", "-all"))
    os.makedirs(env["HOME"])
    result = Comparison()

    def both(what, args, linux_args=None, windows_args=None):
        linux = run([linux_cli] + (linux_args or args), env)
        windows = run_windows([wine_run, windows_cli] + (windows_args or args), env)
        result.runs += 1
        result.same(f"{what}: exit status", linux[0], windows[0])
        return linux, windows

    def texts(entry):
        what = entry["name"]
        args = field_sets.arguments(entry["fields"])
        if "Text12" not in entry["fields"]:
            args = [a for a in args if not a.startswith("--twilight")]
        refused = field_sets.usage_error(entry["fields"])
        for option in (["--decimal-sep=,"], ["--decimal-sep=."], []):
            linux, windows = both(f"{what} {option}", args + option)
            result.same(f"{what} {option}: a usage error", refused, linux[0] == 2)
            result.same(f"{what} {option}: output", linux[1], windows[1])
            result.same(f"{what} {option}: messages", linux[2], windows[2])
        linux, windows = both(f"{what} --json", args + ["--json", "--decimal-sep=,"])
        try:
            result.json(what, "", json.loads(linux[1]), json.loads(windows[1]))
        except json.JSONDecodeError:
            result.same(f"{what} --json: output", linux[1], windows[1])

    def report(index, entry):
        what = entry["name"]
        args = field_sets.arguments(entry["fields"]) + [f"--decimal-sep={entry['separator']}"]
        linux_folder = os.path.join(work, f"linux-{index}", "Отчёты")
        windows_folder = os.path.join(work, f"windows-{index}", "Отчёты")
        os.makedirs(os.path.dirname(linux_folder))
        os.makedirs(os.path.dirname(windows_folder))
        if entry.get("default_folder"):
            linux, windows = both(what, args + ["--year-report"])
            linux_folder = os.path.join(env["HOME"], "Sunrise")
            windows_folder = os.path.join(wine_prefix, "drive_c", "Sunrise")
            result.same(f"{what}: the Windows folder", windows[1][:11], "C:\\Sunrise\\".encode())
        else:
            linux, windows = both(what, args, args + [f"--year-report={linux_folder}"],
                                  args + [f"--year-report={windows_path(windows_folder)}"])
        result.same(f"{what}: messages", linux[2], windows[2])
        result.same(f"{what}: file name", file_name(linux[1]), file_name(windows[1]))
        linux_files = sorted(os.listdir(linux_folder)) if os.path.isdir(linux_folder) else []
        windows_files = sorted(os.listdir(windows_folder)) if os.path.isdir(windows_folder) else []
        result.same(f"{what}: files written", linux_files, windows_files)
        for name in set(linux_files) & set(windows_files):
            with open(os.path.join(linux_folder, name), "rb") as a, open(os.path.join(windows_folder, name), "rb") as b:
                result.same(f"{what}: bytes of {name}", a.read(), b.read())
        linux, windows = both(f"{what} --csv", args + ["--year-report", "--csv"])
        result.same(f"{what} --csv: output", linux[1], windows[1])
        result.same(f"{what} --csv: messages", linux[2], windows[2])

    def almanac(args):
        what = f"almanac {' '.join(args[:3])}"
        for option in (["--decimal-sep=,"], ["--decimal-sep=."]):
            linux, windows = both(f"{what} {option}", args + ["--almanac"] + option)
            result.same(f"{what} {option}: output", linux[1], windows[1])
            result.same(f"{what} {option}: messages", linux[2], windows[2])
        linux, windows = both(f"{what} --json", args + ["--almanac", "--json"])
        try:
            result.json(what, "", json.loads(linux[1]), json.loads(windows[1]))
        except json.JSONDecodeError:
            result.same(f"{what} --json: output", linux[1], windows[1])

    def usage(args):
        linux, windows = both(f"usage {args}", args)
        if args == ["--help"]:
            linux = (linux[0], windows_help(linux[1]), linux[2])
        result.same(f"usage {args}: output", linux[1], windows[1])
        result.same(f"usage {args}: messages", linux[2], windows[2])

    # Wine keeps the user's regional settings in the prefix and brings them
    # in line with the locale variables when a program starts; one run
    # first, so that the runs in parallel all find them as they are here.
    run([wine_run, windows_cli, "--help"], env)

    table = field_sets.table()
    # The report into the default folder of the Wine prefix starts afresh.
    shutil.rmtree(os.path.join(wine_prefix, "drive_c", "Sunrise"), ignore_errors=True)
    jobs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        for index, entry in enumerate(table):
            if entry.get("report"):
                jobs.append(pool.submit(report, index, entry))
            else:
                jobs.append(pool.submit(texts, entry))
        for args in (["--no-such-option"], ["--day"], ["--csv"], ["--help"], ["--day", "1", "--day", "2"],
                     ["--almanac", "--at=24:00"], ["--bearing=10"]):
            jobs.append(pool.submit(usage, args))
        for args in ALMANAC_CASES:
            jobs.append(pool.submit(almanac, args))
        for job in jobs:
            job.result()

    print(f"field sets: {len(table)}; runs of each program: {result.runs}; texts compared: {result.texts}")
    print(f"JSON figures: {result.figures}, of which {result.figures_differing} differ in their last bits")
    for member, (count, largest) in sorted(result.figure_members.items(), key=lambda item: -item[1][0]):
        print(f"  {member}: {count} (largest difference {largest:.1e} of the figure or of 1)")
    if result.differences:
        print(f"{len(result.differences)} texts differ:")
        for difference in result.differences[:40]:
            print(difference)
        return 1
    print("every text and every report byte is the same")
    return 0


if __name__ == "__main__":
    sys.exit(main())
