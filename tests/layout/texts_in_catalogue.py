#!/usr/bin/env python3
"""Every text the program shows stands in the catalogue (src/texts): no string
or character literal of another source file of src/ holds a Cyrillic letter.
Comments may quote the texts they are about."""
import pathlib
import re
import sys

CATALOGUE = "texts"
SUFFIXES = (".cpp", ".h", ".h.in", ".rc")
CYRILLIC = re.compile("[\u0400-\u04ff]")
RAW_START = re.compile(r'R"([^()\\ ]{0,16})\(')


def literals(source):
    """(line, text) of each string or character literal, comments skipped."""
    i, line, n = 0, 1, len(source)
    while i < n:
        c = source[i]
        if c == "\n":
            line += 1
            i += 1
        elif source.startswith("//", i):
            end = source.find("\n", i)
            i = n if end < 0 else end
        elif source.startswith("/*", i):
            end = source.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += source.count("\n", i, end)
            i = end
        elif c == "R" and RAW_START.match(source, i):
            m = RAW_START.match(source, i)
            close = ")" + m.group(1) + '"'
            end = source.find(close, m.end())
            end = n if end < 0 else end + len(close)
            yield line, source[i:end]
            line += source.count("\n", i, end)
            i = end
        elif c in "\"'":
            # A quote after a digit is a digit separator (1'000).
            if c == "'" and i > 0 and source[i - 1].isdigit():
                i += 1
                continue
            j = i + 1
            while j < n and source[j] != c and source[j] != "\n":
                j += 2 if source[j] == "\\" else 1
            yield line, source[i : j + 1]
            i = j + 1
        else:
            i += 1


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    found = 0
    for path in sorted(src.rglob("*")):
        relative = path.relative_to(src).as_posix()
        if not path.is_file() or not relative.endswith(SUFFIXES):
            continue
        if relative.split("/")[0] == CATALOGUE:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for line, literal in literals(text):
            if CYRILLIC.search(literal):
                print(f"src/{relative}:{line}: {literal}")
                found += 1
    if found:
        print(f"{found} literals with Cyrillic outside src/{CATALOGUE}: name them in the catalogue")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
