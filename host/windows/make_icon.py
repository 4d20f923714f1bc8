#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Wraps the desktop icon (a PNG) into a Windows icon file, as the
program's resources take it: one image, kept as PNG, which Windows scales
to the sizes it shows.

    make_icon.py ICON.png OUT.ico
"""
import struct
import sys


def main():
    png = open(sys.argv[1], "rb").read()
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("%s is no PNG file" % sys.argv[1])
    width, height = struct.unpack(">II", png[16:24])
    if width > 256 or height > 256:
        raise SystemExit("an icon is at most 256 x 256 pixels")
    # ICONDIR, then one ICONDIRENTRY (0 stands for 256) and the image.
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(sys.argv[2], "wb") as out:
        out.write(header + entry + png)


if __name__ == "__main__":
    main()
