#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Wraps the desktop icons (PNG files, each drawn for its size or a whole
multiple of a drawn one) into one Windows icon file, as the program's
resources take it: Windows picks the image of each size it shows (16 px in
a title bar, 32 and 48 px on the desktop, 256 px in a large view) instead
of scaling one. The images stay PNG, as Windows Vista and later read them.

    make_icon.py OUT.ico ICON.png...
"""
import struct
import sys


def main():
    images = []
    for name in sys.argv[2:]:
        png = open(name, "rb").read()
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            raise SystemExit("%s is no PNG file" % name)
        width, height = struct.unpack(">II", png[16:24])
        if width > 256 or height > 256:
            raise SystemExit("%s: an icon is at most 256 x 256 pixels" % name)
        images.append((width, height, png))
    # ICONDIR, then one ICONDIRENTRY per image (0 stands for 256), then the images.
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for width, height, png in images:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    with open(sys.argv[1], "wb") as f:
        f.write(out + b"".join(png for _, _, png in images))


if __name__ == "__main__":
    main()
