#!/usr/bin/env python3
"""No argument reaches the terminal raw.

visible_arguments_test.py CLI [RUNNER...]: RUNNER is what starts the program
(wine-run for the Windows program).

Every option that the help lists is given texts that would drive a terminal
(an escape sequence that sets the title and clears the screen, a C1 CSI, DEL),
turn a line around (the bidirectional controls) or are no UTF-8 at all; so
are unknown options and stray arguments. Whatever the program answers, its
standard output and standard error must be UTF-8 with none of these
characters in them, only line feeds.
"""
import os
import re
import subprocess
import sys
import tempfile

cli = os.path.abspath(sys.argv[1])
runner = [os.path.abspath(r) for r in sys.argv[2:]]

# Each a text that passes some check first (a digit, a known word) and
# then holds the character, so that messages about later characters are
# reached too.
HOSTILE = [
    b"\x1b]0;PWNED\x07\x1b[2J",
    b"1\x1b[2J",
    b"1\xc2\x9b2J",
    b"1\x7f",
    b"1\xe2\x80\xae",          # U+202E, right-to-left override
    b"\xe2\x81\xa6x\xe2\x81\xa9",  # U+2066 ... U+2069, an isolate
    b"\xe2\x80\x8f",           # U+200F, the right-to-left mark
    b"\xd8\x9c",               # U+061C, the Arabic letter mark
    b"1\xff\xfe",
    b"\xc0\xae",
    b"\xed\xa0\x80",
]

# What must not reach the terminal: C0 controls but the line feed, DEL, C1
# controls, the line and paragraph separators and the bidirectional controls.
FORBIDDEN = re.compile("[\x00-\x09\x0b-\x1f\x7f-\x9f\u061c\u200e\u200f\u2028-\u202e\u2066-\u2069]")

place = [b"--day", b"1", b"--month", b"1", b"--year", b"2024", b"--lat-deg", b"55", b"--lat-min", b"45",
         b"--lat-side", b"N", b"--lon-deg", b"37", b"--lon-min", b"37", b"--lon-side", b"E", b"--zone", b"3"]


def run(args, cwd, env):
    return subprocess.run(runner + [cli] + args, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def options(env, cwd):
    help_text = run([b"--help"], cwd, env).stdout.decode("utf-8")
    found = re.findall(r"^\s+(?:-h,)?(--[a-z-]+)", help_text, re.M)
    assert len(found) > 10, help_text
    return found


def main():
    failures = []
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, HOME=work)
        names = options(env, work)
        count = 0
        for hostile in HOSTILE:
            calls = [[b"--" + hostile], [hostile], place + [b"--" + hostile + b"=1"]]
            for name in names:
                option = name.encode()
                calls.append([option + b"=" + hostile])
                calls.append(place + [option, hostile])
            # Deeper than the parser: a GPS device and a report or chart
            # folder of that name, a zone for the summer time.
            calls.append(place + [b"--gps=serial:" + hostile, b"--gps-wait=1"])
            calls.append(place + [b"--gps=udp:" + hostile])
            calls.append(place + [b"--year-report", b"--summer-switch=tz:" + hostile])
            calls.append(place + [b"--year-report=" + os.path.join(work, "r").encode() + hostile])
            calls.append(place + [b"--year-chart=" + os.path.join(work, "c").encode() + hostile])
            calls.append(place + [b"--year-report=" + os.path.join(work, "missing").encode() + hostile + b"/x"])
            for args in calls:
                count += 1
                answer = run(args, work, env)
                for stream, data in (("standard output", answer.stdout), ("standard error", answer.stderr)):
                    shown = repr(b" ".join(args))[:160]
                    try:
                        text = data.decode("utf-8")
                    except UnicodeDecodeError as error:
                        failures.append("%s: %s is not UTF-8 (%s): %r" % (shown, stream, error, data[:200]))
                        continue
                    bad = FORBIDDEN.search(text)
                    if bad:
                        failures.append("%s: %s holds U+%04X raw: %r" % (shown, stream, ord(bad.group()), text[:300]))
    for failure in failures[:40]:
        print(failure)
    if failures:
        print("%d of the answers let a character through" % len(failures))
        sys.exit(1)
    print("%d runs, nothing raw on standard output or standard error" % count)


main()
