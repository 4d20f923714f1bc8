# SPDX-License-Identifier: GPL-2.0-or-later
"""Reads the PNG files the tests look at: the runner's indexed screenshots
and a browser's 8-bit RGB(A) ones, with nothing but the standard library."""
import struct
import zlib


def _paeth(left, up, corner):
    p = left + up - corner
    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
    return left if pa <= pb and pa <= pc else up if pb <= pc else corner


def read_png(path):
    """Width, height, palette (None unless indexed) and rows of pixels of an
    indexed (1 to 8 bits) or 8-bit grey, RGB or RGBA PNG: each pixel is its
    palette index, or the tuple of its channels."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat, palette = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    assert depth == 8 or colour == 3, f"{path}: only 8-bit PNG files or indexed ones"
    channels = {0: 1, 2: 3, 3: 1, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = (width * channels * depth + 7) // 8
    step = max(1, channels * depth // 8)
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            predicted = (0, left, up, (left + up) // 2, _paeth(left, up, corner))[kind]
            line[i] = (line[i] + predicted) & 255
        previous = line
        if colour == 3:
            per_byte = 8 // depth
            rows.append([(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                         for x in range(width)])
        else:
            rows.append([tuple(line[x * channels:(x + 1) * channels]) for x in range(width)])
    return width, height, palette, rows


def read_png_rgb(path):
    """The PNG's rows of (r, g, b)."""
    _, _, palette, rows = read_png(path)
    if palette is not None:
        return [[palette[index] for index in row] for row in rows]
    return [[pixel[:3] if len(pixel) >= 3 else pixel * 3 for pixel in row] for row in rows]
