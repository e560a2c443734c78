#!/usr/bin/env python3
"""Turns an icon file into a pointer file with its hot spot in the middle:
the two differ only in the file's type and in two fields of each image's
entry, which a pointer uses for its hot spot."""
import struct
import sys

icon_path, cursor_path = sys.argv[1], sys.argv[2]
data = bytearray(open(icon_path, "rb").read())
reserved, kind, count = struct.unpack_from("<HHH", data, 0)
if reserved != 0 or kind != 1:
    sys.exit(f"{icon_path}: not an icon file")
struct.pack_into("<H", data, 2, 2)
for i in range(count):
    entry = 6 + 16 * i
    width = data[entry] or 256
    height = data[entry + 1] or 256
    struct.pack_into("<HH", data, entry + 4, width // 2, height // 2)
open(cursor_path, "wb").write(bytes(data))
