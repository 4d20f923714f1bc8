#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Draws and composes Quintara's data files: the three PCX pictures of each
edition in data/editions.json (German .001 to .003, English .E01 to .E03,
French .FR1 to .FR3, ...), the five speaker sounds, the delivered settings
file, the desktop icon and the desktop entry with an action per edition.

The pictures are drawn with EGA's 16 colours only and the sounds are square
tones, so that both survive the trip to the screen and to the PC speaker
unchanged. Everything is computed from this file and the ROM font, so the
output is the same byte for byte on every run.

    python3 tools/make_data.py [--out DIR] [--check] [--preview DIR]

--check writes nothing and fails when a file in DIR differs from what this
program makes; --preview also writes the pictures as PNG files to look at.
"""

import argparse
import hashlib
import json
import math
import struct
import sys
import zlib
from pathlib import Path

# ---------------------------------------------------------------------------
# The 16 EGA colours, as the adapter comes up in mode 10h.

EGA = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]

BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, GREY = range(8)
DARK_GREY, LIGHT_BLUE, LIGHT_GREEN, LIGHT_CYAN, LIGHT_RED, LIGHT_MAGENTA, YELLOW, WHITE = range(8, 16)


def peg_colour(n):
    """Colour number 1..8 of a peg is drawn in palette index n + 7."""
    return n + 7


# ---------------------------------------------------------------------------
# The 8 x 14 ROM font, the same glyphs the game draws its pegs with.

FONT_FILE = Path("/usr/share/vgabios/vgabios.bin")
FONT_SIGNATURE = bytes.fromhex("00007E81A58181BD99817E000000")
FONT_SHA256 = "657ca6588b6bf729f0ed71a3d3c781a465bd30cdfb11eb5fc7e27594c0717ea1"


def load_font():
    rom = FONT_FILE.read_bytes()
    start = rom.find(FONT_SIGNATURE) - 14
    table = rom[start:start + 256 * 14]
    if start < 0 or hashlib.sha256(table).hexdigest() != FONT_SHA256:
        sys.exit(f"{FONT_FILE}: no 8 x 14 font table with the expected glyphs")
    return table


FONT = load_font()

# The 8 x 8 ROM font, for the icons too small for the 8 x 14 one.
FONT_8X8_SIGNATURE = bytes.fromhex("7E81A581BD99817E")
FONT_8X8_SHA256 = "75c79a7e7fa423dda67ec6d6d76cec86b63f85677726368750c75b0920ddf319"


def load_font_8x8():
    rom = FONT_FILE.read_bytes()
    start = rom.find(FONT_8X8_SIGNATURE) - 8
    table = rom[start:start + 256 * 8]
    if start < 0 or hashlib.sha256(table).hexdigest() != FONT_8X8_SHA256:
        sys.exit(f"{FONT_FILE}: no 8 x 8 font table with the expected glyphs")
    return table


FONT_8X8 = load_font_8x8()


def cp437(text):
    """Python's code page 437 keeps the codes below 32 for control characters;
    the screen shows them as glyphs, of which the pegs need ◄ and ►."""
    return bytes(0x11 if ch == "◄" else 0x10 if ch == "►" else ch.encode("cp437")[0] for ch in text)


# ---------------------------------------------------------------------------
# Masks: sets of pixels as rows of booleans, for letters and outlines.


class Mask:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.rows = [bytearray(width) for _ in range(height)]

    def __contains__(self, point):
        x, y = point
        return 0 <= x < self.width and 0 <= y < self.height and self.rows[y][x] != 0

    def add(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = 1

    def points(self):
        for y, row in enumerate(self.rows):
            for x, bit in enumerate(row):
                if bit:
                    yield x, y

    def grown(self, radius):
        """The mask widened by a disc of the given radius."""
        out = Mask(self.width, self.height)
        offsets = [(dx, dy) for dy in range(-radius, radius + 1) for dx in range(-radius, radius + 1)
                   if dx * dx + dy * dy <= radius * radius + radius]
        for x, y in self.points():
            for dx, dy in offsets:
                out.add(x + dx, y + dy)
        return out

    def smoothly_scaled(self, factor):
        """Any whole size: the mask read through bilinear interpolation and cut
        at one half, which rounds corners and smooths stair steps."""
        out = Mask(self.width * factor, self.height * factor)
        value = lambda x, y: 1.0 if (x, y) in self else 0.0
        for y in range(out.height):
            fy = (y + 0.5) / factor - 0.5
            y0 = math.floor(fy)
            ty = fy - y0
            for x in range(out.width):
                fx = (x + 0.5) / factor - 0.5
                x0 = math.floor(fx)
                tx = fx - x0
                top = value(x0, y0) * (1 - tx) + value(x0 + 1, y0) * tx
                bottom = value(x0, y0 + 1) * (1 - tx) + value(x0 + 1, y0 + 1) * tx
                if top * (1 - ty) + bottom * ty > 0.5:
                    out.add(x, y)
        return out

    def sheared(self, slope):
        """Italic: each row moves right by slope pixels per row above the base line."""
        extra = int(self.height * slope) + 1
        out = Mask(self.width + extra, self.height)
        for x, y in self.points():
            out.add(x + int((self.height - 1 - y) * slope), y)
        return out

    def drooped(self, slope):
        """Each column sinks by slope pixels per column from the left."""
        extra = int(self.width * slope) + 1
        out = Mask(self.width, self.height + extra)
        for x, y in self.points():
            out.add(x, y + int(x * slope))
        return out


def mask_from_art(art):
    lines = [line for line in art.strip("\n").split("\n")]
    mask = Mask(max(len(line) for line in lines), len(lines))
    for y, line in enumerate(lines):
        for x, ch in enumerate(line):
            if ch == "#":
                mask.add(x, y)
    return mask


# ---------------------------------------------------------------------------
# The canvas: a picture of palette indices.


class Canvas:
    def __init__(self, width, height, colour=BLACK):
        self.width, self.height = width, height
        self.pixels = bytearray([colour]) * (width * height)

    def at(self, x, y):
        return self.pixels[y * self.width + x]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def fill_box(self, x1, y1, x2, y2, colour):
        for y in range(max(y1, 0), min(y2, self.height - 1) + 1):
            for x in range(max(x1, 0), min(x2, self.width - 1) + 1):
                self.pixels[y * self.width + x] = colour

    def line(self, x1, y1, x2, y2, colour):
        steps = max(abs(x2 - x1), abs(y2 - y1), 1)
        for i in range(steps + 1):
            self.set(round(x1 + (x2 - x1) * i / steps), round(y1 + (y2 - y1) * i / steps), colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + radius:
                    self.set(x, y, colour)

    def stamp(self, mask, left, top, colour):
        for x, y in mask.points():
            self.set(left + x, top + y, colour)

    def bevel_box(self, x1, y1, x2, y2, face, light, dark, width=2):
        """A raised panel, lit from the top left as the game's windows are."""
        self.fill_box(x1, y1, x2, y2, face)
        for i in range(width):
            self.fill_box(x1 + i, y1 + i, x2 - i, y1 + i, light)
            self.fill_box(x1 + i, y1 + i, x1 + i, y2 - i, light)
            self.fill_box(x1 + i, y2 - i, x2 - i, y2 - i, dark)
            self.fill_box(x2 - i, y1 + i, x2 - i, y2 - i, dark)

    def text(self, string, left, top, colour, scale=1):
        self.stamp(text_mask(string, scale), left, top, colour)


def text_mask(string, scale=1, font=FONT):
    codes = cp437(string)
    rows = len(font) // 256
    mask = Mask(8 * scale * len(codes), rows * scale)
    for i, code in enumerate(codes):
        for row in range(rows):
            bits = font[code * rows + row]
            for col in range(8):
                if bits & (0x80 >> col):
                    for dy in range(scale):
                        for dx in range(scale):
                            mask.add(8 * scale * i + col * scale + dx, row * scale + dy)
    return mask


# Ordered dithering: the 4 x 4 Bayer matrix mixes two EGA colours in 17 steps.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def dither(x, y, share):
    """True when the pixel takes the second colour of a mix with this share (0..1)."""
    return BAYER[y % 4][x % 4] < round(share * 16)


def ramp(stops, t):
    """The two colours around t in a list of (position, colour) and the share between them."""
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0
    return stops[-1][1], stops[-1][1], 0.0


def ramp_colour(stops, t, x, y):
    c0, c1, share = ramp(stops, t)
    return c1 if dither(x, y, share) else c0


# ---------------------------------------------------------------------------
# The logo letters: bold pixel art, blown up smoothly to the logo's size.

LETTERS = {
    "Q": """
.#####..
##...##.
##...##.
##...##.
##...##.
##.####.
##..###.
.#######
""",
    "U": """
##...##
##...##
##...##
##...##
##...##
##...##
##...##
.#####.
""",
    "I": """
##
##
##
##
##
##
##
##
""",
    "N": """
##...##
###..##
####.##
##.####
##..###
##...##
##...##
##...##
""",
    "T": """
######
######
..##..
..##..
..##..
..##..
..##..
..##..
""",
    "A": """
.#####.
##...##
##...##
#######
##...##
##...##
##...##
##...##
""",
    "R": """
######.
##...##
##...##
######.
##.##..
##..##.
##...##
##...##
""",
    "G": """
.#####.
##...##
##.....
##.....
##..###
##...##
##...##
.#####.
""",
    "E": """
#######
##.....
##.....
######.
##.....
##.....
##.....
#######
""",
    "S": """
.#####.
##...##
##.....
.#####.
.....##
.....##
##...##
.#####.
""",
    "C": """
.#####.
##...##
##.....
##.....
##.....
##.....
##...##
.#####.
""",
    "H": """
##...##
##...##
##...##
#######
##...##
##...##
##...##
##...##
""",
    "L": """
##.....
##.....
##.....
##.....
##.....
##.....
##.....
#######
""",
    "Ö": """
.##.##.
.......
.#####.
##...##
##...##
##...##
##...##
##...##
##...##
.#####.
""",
    "O": """
.#####.
##...##
##...##
##...##
##...##
##...##
##...##
.#####.
""",
    "V": """
##...##
##...##
##...##
##...##
##...##
##...##
.##.##.
..###..
""",
    "D": """
#####..
##..##.
##...##
##...##
##...##
##...##
##..##.
#####..
""",
    "!": """
##
##
##
##
##
..
##
##
""",
    # The letters and signs of the other editions' words.
    "P": """
######.
##...##
##...##
######.
##.....
##.....
##.....
##.....
""",
    "F": """
#######
##.....
##.....
######.
##.....
##.....
##.....
##.....
""",
    "É": """
....##.
...##..
.......
#######
##.....
##.....
######.
##.....
##.....
##.....
#######
""",
    "¡": """
##
##
..
##
##
##
##
##
""",
    " ": """
...
...
...
...
...
...
...
...
""",
}


def word_mask(word, spacing=1):
    """The word in logo letters at base size, standing on one base line, one
    base pixel between letters."""
    glyphs = [mask_from_art(LETTERS[ch]) for ch in word]
    width = sum(g.width for g in glyphs) + spacing * (len(glyphs) - 1)
    out = Mask(width, max(g.height for g in glyphs))
    left = 0
    for g in glyphs:
        for x, y in g.points():
            out.add(left + x, out.height - g.height + y)
        left += g.width + spacing
    return out


def padded(mask, margin):
    out = Mask(mask.width + 2 * margin, mask.height + 2 * margin)
    for x, y in mask.points():
        out.add(x + margin, y + margin)
    return out


def logo_mask(word, scale, slope, margin, droop=0.0):
    mask = word_mask(word).smoothly_scaled(scale).sheared(slope)
    if droop:
        mask = mask.drooped(droop)
    return padded(mask, margin)


def draw_logo(canvas, mask, left, top, face_stops, extrusion, depth):
    """A bold logo: a dark outline round a deep extrusion to the lower right,
    and a face with a dithered colour ramp, a lit top-left edge and a shaded
    lower-right edge."""
    solid = Mask(mask.width + depth, mask.height + depth)
    for x, y in mask.points():
        for d in range(depth + 1):
            solid.add(x + d, y + d)
    canvas.stamp(solid.grown(2), left, top, BLACK)
    for d in range(depth, 0, -1):
        colour = extrusion[min(len(extrusion) - 1, (depth - d) * len(extrusion) // depth)]
        for x, y in mask.points():
            canvas.set(left + x + d, top + y + d, colour)
    ys = [y for _, y in mask.points()]
    y0, y1 = min(ys), max(ys)
    for x, y in mask.points():
        canvas.set(left + x, top + y, ramp_colour(face_stops, (y - y0) / max(1, y1 - y0), x, y))
    for x, y in mask.points():
        if (x - 1, y) not in mask or (x, y - 1) not in mask:
            canvas.set(left + x, top + y, WHITE)
        elif (x + 1, y) not in mask or (x, y + 1) not in mask:
            canvas.set(left + x, top + y, extrusion[0])


# ---------------------------------------------------------------------------
# Pegs: the board's glyph ◄digit► in the peg's colour, outlined in black so
# that it stands out from any background.


def peg_mask(n, scale):
    return text_mask(f"◄{n}►", scale)


def draw_peg(canvas, n, left, top, scale):
    mask = padded(peg_mask(n, scale), scale)
    canvas.stamp(mask.grown(scale), left - scale, top - scale, BLACK)
    canvas.stamp(mask, left - scale, top - scale, peg_colour(n))


def draw_peg_ribbon(canvas, top):
    """A row of small pegs across the picture, the eight colours in turn."""
    canvas.fill_box(0, top - 1, canvas.width - 1, top + 14, BLACK)
    for i, left in enumerate(range(0, canvas.width, 24)):
        n = i % 8 + 1
        canvas.text(f"◄{n}►", left, top, peg_colour(n))


# ---------------------------------------------------------------------------
# A small deterministic random source for stars and sparks.


class Lcg:
    def __init__(self, seed):
        self.state = seed

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


# ---------------------------------------------------------------------------
# QUINTAR.001, the title picture: the background of the whole program. It is
# shown from x = 16; the title bar covers y 0..13, the menu bar y 14..27 and
# the bottom bar y 340..349, so the picture's own content lies in between.

TITLE_WIDTH, TITLE_HEIGHT = 624, 350
HORIZON = 196
TITLE_COMBINATION = [3, 6, 7, 2, 5]


def draw_sky(canvas, top, bottom, stops, stars, seed):
    for y in range(top, bottom):
        t = (y - top) / max(1, bottom - top - 1)
        for x in range(canvas.width):
            canvas.set(x, y, ramp_colour(stops, t, x, y))
    rng = Lcg(seed)
    for i in range(stars):
        x, y = rng.below(canvas.width), top + rng.below((bottom - top) * 2 // 3)
        if i % 12 == 0:
            for dx, dy in [(-2, 0), (-1, 0), (1, 0), (2, 0), (0, -1), (0, 1)]:
                canvas.set(x + dx, y + dy, LIGHT_CYAN)
        canvas.set(x, y, WHITE if rng.below(4) == 0 else GREY)


def draw_floor(canvas, top, bottom, vanish_x, colour, far_colour):
    """A grid floor running to the horizon, like a board seen edge on."""
    canvas.fill_box(0, top, canvas.width - 1, bottom, BLACK)
    depth = bottom - top
    for k in range(2, 40):
        y = top + round(depth * (k / 12) ** 2)
        if y > bottom:
            break
        canvas.fill_box(0, y, canvas.width - 1, y, far_colour if y - top < depth // 5 else colour)
    for k in range(-16, 17):
        x_far = vanish_x + k * 20
        x_near = vanish_x + k * 120
        canvas.line(x_far, top, x_near, bottom + depth, colour)
    canvas.fill_box(0, top, canvas.width - 1, top, far_colour)


def draw_sun(canvas, cx, horizon, radius):
    """A striped sunset sun standing on the horizon."""
    for y in range(horizon - radius, horizon):
        depth = horizon - y
        if depth < radius * 0.6 and (depth // 3) % 3 == 0:
            continue
        half = int(math.sqrt(max(0, radius * radius - (y - horizon + 1) ** 2)))
        t = (y - horizon + radius) / radius
        for x in range(cx - half, cx + half + 1):
            canvas.set(x, y, ramp_colour([(0.0, YELLOW), (0.5, YELLOW), (1.0, LIGHT_RED)], t, x, y))


def draw_reflected_peg(canvas, n, left, scale, floor_top):
    """The peg mirrored in the floor, every other pixel in its darker colour."""
    mask = peg_mask(n, scale)
    for x, y in mask.points():
        ry = floor_top + (mask.height - 1 - y) // 2 + 2
        if (x + ry) % 2 == 0:
            canvas.set(left + x, ry, peg_colour(n) - 8 if n > 1 else BLUE)


# The editions, one row each: among them the pictures' names and the words
# in them (the title's tagline, the solved and the lost picture's word).
EDITIONS = json.loads((Path(__file__).resolve().parent.parent / "data" / "editions.json").read_text(
    encoding="utf-8"))["editions"]
WORDS = {row["name"].lower(): tuple(row["pictureWords"]) for row in EDITIONS}


def draw_title(language="german"):
    canvas = Canvas(TITLE_WIDTH, TITLE_HEIGHT)
    draw_sky(canvas, 0, HORIZON, [(0.0, BLACK), (0.3, BLACK), (0.6, BLUE), (0.88, MAGENTA), (1.0, MAGENTA)],
             stars=150, seed=1995)
    draw_sun(canvas, TITLE_WIDTH // 2, HORIZON, 60)
    draw_floor(canvas, HORIZON, 339, TITLE_WIDTH // 2, MAGENTA, LIGHT_MAGENTA)

    logo = logo_mask("QUINTARA", scale=8, slope=0.2, margin=3)
    draw_logo(canvas, logo, (TITLE_WIDTH - logo.width) // 2 - 4, 36,
              [(0.0, WHITE), (0.12, YELLOW), (0.48, YELLOW), (0.56, LIGHT_RED), (1.0, LIGHT_RED)],
              [RED, BROWN, BLACK], depth=7)

    tagline = WORDS[language][0]
    left = (TITLE_WIDTH - 8 * len(tagline)) // 2
    canvas.stamp(text_mask(tagline).grown(1), left, 120, BLACK)
    canvas.text(tagline, left, 120, LIGHT_CYAN)

    scale, gap, top = 3, 18, 226
    width = 5 * 24 * scale + 4 * gap
    for i, n in enumerate(TITLE_COMBINATION):
        left = (TITLE_WIDTH - width) // 2 + i * (24 * scale + gap)
        draw_reflected_peg(canvas, n, left, scale, top + 14 * scale)
        draw_peg(canvas, n, left, top, scale)

    draw_peg_ribbon(canvas, 325)
    return canvas


# ---------------------------------------------------------------------------
# QUINTAR.002 and QUINTAR.003, the solved and lost pictures. They stand at
# (80, 70) in a box of colour 2 (solved) or 1 (lost) and end above y 182,
# where the try count, the remark and the prompt are written on the box.

END_WIDTH, END_HEIGHT = 480, 105


def draw_burst(canvas, cx, cy, radius, colours, rays=16):
    """A firework: rays of sparks that fade from the first colour outwards."""
    for i in range(rays):
        angle = 2 * math.pi * (i + 0.5 * (i % 2)) / rays
        length = radius if i % 2 == 0 else radius * 3 // 4
        for step in range(3, length + 1, 2):
            colour = colours[min(len(colours) - 1, step * len(colours) // (length + 1))]
            canvas.set(cx + round(math.cos(angle) * step), cy + round(math.sin(angle) * step), colour)
    canvas.disc(cx, cy, 1, WHITE)


def draw_solved(language="german"):
    canvas = Canvas(END_WIDTH, END_HEIGHT)
    for y in range(END_HEIGHT):
        for x in range(END_WIDTH):
            canvas.set(x, y, ramp_colour([(0.0, BLACK), (0.5, BLACK), (1.0, BLUE)], y / (END_HEIGHT - 1), x, y))
    rng = Lcg(6)
    for _ in range(60):
        canvas.set(rng.below(END_WIDTH), rng.below(END_HEIGHT), GREY)
    for cx, cy, radius, colours in [
        (52, 34, 30, [WHITE, YELLOW, LIGHT_RED, RED]),
        (432, 30, 28, [WHITE, LIGHT_CYAN, LIGHT_BLUE, BLUE]),
        (112, 82, 18, [WHITE, LIGHT_GREEN, GREEN]),
        (378, 84, 20, [WHITE, LIGHT_MAGENTA, MAGENTA]),
        (20, 88, 12, [YELLOW, BROWN]),
        (462, 86, 12, [LIGHT_GREEN, GREEN]),
    ]:
        draw_burst(canvas, cx, cy, radius, colours)
    logo = logo_mask(WORDS[language][1], scale=6, slope=0.2, margin=3)
    draw_logo(canvas, logo, (END_WIDTH - logo.width) // 2 - 3, 4,
              [(0.0, WHITE), (0.25, YELLOW), (0.6, YELLOW), (0.7, LIGHT_GREEN), (1.0, LIGHT_GREEN)],
              [GREEN, BLACK, BLACK], depth=6)
    draw_board_row(canvas, [2, 7, 5, 4, 6], marks=5, top=84)
    canvas_frame(canvas)
    return canvas


def draw_lost(language="german"):
    canvas = Canvas(END_WIDTH, END_HEIGHT)
    for y in range(END_HEIGHT):
        for x in range(END_WIDTH):
            canvas.set(x, y, ramp_colour([(0.0, DARK_GREY), (0.35, BLACK), (1.0, BLACK)], y / (END_HEIGHT - 1), x, y))
    rng = Lcg(7)
    for _ in range(14):
        cx, cy, radius = rng.below(END_WIDTH), rng.below(8), 10 + rng.below(14)
        for y in range(cy - radius, cy + radius):
            for x in range(cx - 2 * radius, cx + 2 * radius):
                if (x - cx) ** 2 / 4 + (y - cy) ** 2 < radius * radius and 0 <= x < END_WIDTH and 0 <= y:
                    canvas.set(x, y, GREY if dither(x, y, 0.25) else DARK_GREY)
    for _ in range(110):
        x, y, length = rng.below(END_WIDTH + 40), 10 + rng.below(END_HEIGHT), 4 + rng.below(8)
        canvas.line(x, y, x - length // 2, y + length, BLUE if rng.below(3) else LIGHT_BLUE)
    logo = logo_mask(WORDS[language][2], scale=6, slope=0.1, margin=3, droop=0.05)
    draw_logo(canvas, logo, (END_WIDTH - logo.width) // 2 - 3, 2,
              [(0.0, WHITE), (0.2, GREY), (0.6, GREY), (0.75, LIGHT_BLUE), (1.0, BLUE)],
              [BLUE, BLACK, BLACK], depth=6)
    draw_board_row(canvas, None, marks=0, top=86)
    canvas_frame(canvas)
    return canvas


def draw_board_row(canvas, pegs, marks, top):
    """One try as the board shows it: five pegs, or the five cursors of a code
    still hidden, and the red marks of right positions."""
    cells = [f"◄{n}►" for n in pegs] if pegs else ["<?>"] * 5
    colours = [peg_colour(n) for n in pegs] if pegs else [BLACK] * 5
    width = 8 * (4 * 5 - 1) + (8 + 16 * marks if marks else 0)
    left = (canvas.width - width) // 2
    canvas.fill_box(left - 6, top - 3, left + width + 5, top + 16, BLACK)
    canvas.bevel_box(left - 5, top - 2, left + width + 4, top + 15, GREY, WHITE, DARK_GREY, width=1)
    for i, (cell, colour) in enumerate(zip(cells, colours)):
        canvas.text(cell, left + 32 * i, top, colour)
    for i in range(marks):
        canvas.text("◄►", left + 8 * 19 + 8 + 16 * i, top, RED)


def canvas_frame(canvas):
    """A thin black edge sets the picture off from the box around it."""
    w, h = canvas.width - 1, canvas.height - 1
    for x1, y1, x2, y2 in [(0, 0, w, 0), (0, h, w, h), (0, 0, 0, h), (w, 0, w, h)]:
        canvas.fill_box(x1, y1, x2, y2, BLACK)


# ---------------------------------------------------------------------------
# File formats.


def encode_pcx(canvas):
    """A 16-colour PCX picture: version 5, four planes of one bit, RLE, with
    the EGA palette in the header."""
    bytes_per_line = (canvas.width + 15) // 16 * 2
    header = struct.pack(
        "<BBBBHHHHHH48sBBHHHH54s",
        0x0A, 5, 1, 1,
        0, 0, canvas.width - 1, canvas.height - 1,
        640, 350,
        bytes(c for rgb in EGA for c in rgb),
        0, 4, bytes_per_line, 1, 640, 350,
        bytes(54))
    body = bytearray()
    for y in range(canvas.height):
        row = canvas.pixels[y * canvas.width:(y + 1) * canvas.width]
        for plane in range(4):
            line = bytearray(bytes_per_line)
            for x, index in enumerate(row):
                if index & (1 << plane):
                    line[x // 8] |= 0x80 >> (x % 8)
            body += encode_rle(line)
    return header + bytes(body)


def encode_rle(line):
    """PCX run-length code for one plane line; runs never cross lines."""
    out = bytearray()
    i = 0
    while i < len(line):
        run = 1
        while i + run < len(line) and run < 63 and line[i + run] == line[i]:
            run += 1
        if run > 1 or line[i] >= 0xC0:
            out += bytes([0xC0 | run, line[i]])
        else:
            out.append(line[i])
        i += run
    return out


def encode_png(width, height, rgba_rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def canvas_png(canvas):
    rows = []
    for y in range(canvas.height):
        row = bytearray()
        for x in range(canvas.width):
            row += bytes(EGA[canvas.at(x, y)]) + b"\xff"
        rows.append(row)
    return encode_png(canvas.width, canvas.height, rows)


# ---------------------------------------------------------------------------
# The sounds: square tones at 11025 samples per second that swing from end
# to end. The speaker can only be on or off: the player keeps a level that
# steps towards each sample value, switching the speaker on while it climbs
# and off while it falls, so what is heard is how fast the samples change.
# A full swing is as loud as the speaker gets from about 1.5 kHz up and
# somewhat softer below, so the tunes stay high. Each tone lasts a whole
# number of samples per period, which keeps it pure: a period that wavers
# by a sample from wave to wave buzzes. The periods 5 to 30 give a justly
# tuned F sharp major without G sharp and B. A held value is all but silent
# (the player's polling loop leaves a faint whistle). No sample is 0, where
# the player's level counter would have to go below zero.

RATE = 11025
HIGH, LOW = 255, 1

# Samples per period of each tone used.
F_SHARP_5, A_SHARP_5, C_SHARP_6, E_SHARP_6, A_SHARP_6, C_SHARP_7 = 15, 12, 10, 8, 6, 5


class Tune:
    def __init__(self):
        self.samples = bytearray()

    def tone(self, period, seconds, gap=0.008):
        self.wobble([period], seconds, gap)

    def wobble(self, periods, seconds, gap=0.008, wobble_hz=6):
        """A tone that swaps between the given periods wobble_hz times a second."""
        count = round(seconds * RATE)
        at = 0
        while at < count:
            period = periods[int(at * wobble_hz * len(periods) / RATE) % len(periods)]
            self.samples += bytes([HIGH]) * ((period + 1) // 2) + bytes([LOW]) * (period // 2)
            at += period
        self.rest(gap)

    def rest(self, seconds):
        self.samples += bytes([self.samples[-1]]) * round(seconds * RATE)


def melody(notes):
    tune = Tune()
    for period, seconds in notes:
        tune.tone(period, seconds)
    return tune.samples


def lament():
    """Four falling steps, each a little wider than a semitone, and a long
    last tone that wavers, the way a trombone mourns."""
    tune = Tune()
    for period in (11, 12, 13):
        tune.tone(period, 0.28, gap=0.03)
    tune.wobble([14, 15], 0.62)
    return tune.samples


# An arpeggio of F sharp major with its seventh, up to the high fifth.
RISING = [F_SHARP_5, A_SHARP_5, C_SHARP_6, E_SHARP_6, A_SHARP_6, C_SHARP_7]

SOUNDS = {
    # Start: the arpeggio rising.
    "004": lambda: melody([(p, 0.13) for p in RISING[:-1]] + [(C_SHARP_7, 0.34)]),
    # Program end: the arpeggio falling, quicker.
    "005": lambda: melody([(p, 0.1) for p in reversed(RISING[1:])] + [(F_SHARP_5, 0.24)]),
    # Solved: a fanfare.
    "006": lambda: melody([(C_SHARP_6, 0.09), (C_SHARP_6, 0.09), (C_SHARP_6, 0.09), (A_SHARP_6, 0.32),
                           (E_SHARP_6, 0.12), (A_SHARP_6, 0.12), (C_SHARP_7, 0.56)]),
    # Lost: a descending lament.
    "007": lament,
    # End of every game: a ding-dong, a major third down.
    "008": lambda: melody([(E_SHARP_6, 0.1), (C_SHARP_6, 0.24)]),
}


def encode_wav(samples):
    """8-bit unsigned mono PCM with the plain 44-byte header; the data is
    padded to an even length with silence, as RIFF wants."""
    data = bytes(samples) + (bytes(samples[-1:]) if len(samples) % 2 else b"")
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" +
            b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8) +
            b"data" + struct.pack("<I", len(data)) + data)


# ---------------------------------------------------------------------------
# The settings file that ships with the game: sounds on, colour-changing
# cursor, one second of glow, the space bar to confirm, German, and a reserved
# line so the file is written back as it came.

SETTINGS = (b"SOUNDS=1\r\nCURSOR-DARSTELLUNG=1\r\nCURSOR-LEUCHTDAUER=1\r\nCURSOR-EINZELTASTE=1\r\n"
            b"SPRACHE=1\r\nRESERVIERT-2=0\r\n")


# ---------------------------------------------------------------------------
# The desktop icon: three of the title picture's pegs stacked on a piece of
# its floor.

ICON_SIZE = 96
ICON_PEGS = TITLE_COMBINATION[:3]


def draw_icon(title):
    left, top = 0, HORIZON + 20
    icon = Canvas(ICON_SIZE, ICON_SIZE)
    for y in range(ICON_SIZE):
        for x in range(ICON_SIZE):
            icon.set(x, y, title.at(left + x, top + y))
    for i, n in enumerate(ICON_PEGS):
        draw_peg(icon, n, 24, 8 + 28 * i, 2)
    return icon


def icon_png(icon, size=ICON_SIZE):
    """RGBA at size x size, the icon's pixels repeated as blocks (whole
    multiples of a drawn size stay crisp), with the corners rounded off
    into transparency."""
    radius = 12 * size // ICON_SIZE
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            cx = min(max(x, radius), size - 1 - radius)
            cy = min(max(y, radius), size - 1 - radius)
            inside = (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
            row += bytes(EGA[icon.at(x * icon.width // size, y * icon.height // size)]) + (b"\xff" if inside else b"\x00")
        rows.append(row)
    return encode_png(size, size, rows)


# The icon at the sizes a desktop asks for, each drawn for its size rather
# than scaled, so that the digits stay readable: the same floor at 1:1 and
# as many of the pegs as fit, in the glyphs that fit. Below 32 px even the
# 8 x 8 arrows are too wide, and the pegs get narrower arrows of their own.


def cropped(mask):
    points = list(mask.points())
    left, top = min(x for x, _ in points), min(y for _, y in points)
    out = Mask(max(x for x, _ in points) - left + 1, max(y for _, y in points) - top + 1)
    for x, y in points:
        out.add(x - left, y - top)
    return out


def narrow_peg_mask(n, arrow):
    """The 8 x 8 digit between arrows ARROW pixels wide, one pixel apart."""
    digit = cropped(text_mask(str(n), font=FONT_8X8))
    out = Mask(2 * arrow + 2 + digit.width, max(digit.height, 2 * arrow - 1))
    middle = out.height // 2
    for i in range(arrow):
        for y in range(middle - i, middle + i + 1):
            out.add(i, y)
            out.add(out.width - 1 - i, y)
    for x, y in digit.points():
        out.add(arrow + 1 + x, (out.height - digit.height) // 2 + y)
    return out


def glyph_peg_mask(n, font, scale):
    return cropped(text_mask(f"◄{n}►", scale, font))


# size: (pegs, their mask for a colour, outline width)
ICON_DESIGNS = {
    16: (1, lambda n: narrow_peg_mask(n, 3), 1),
    22: (2, lambda n: narrow_peg_mask(n, 4), 1),
    24: (2, lambda n: narrow_peg_mask(n, 4), 1),
    32: (3, lambda n: glyph_peg_mask(n, FONT_8X8, 1), 1),
    48: (3, lambda n: glyph_peg_mask(n, FONT, 1), 1),
    128: (3, lambda n: glyph_peg_mask(n, FONT, 3), 3),
}


# size: the drawn size whose pixels it repeats
ICON_REPEATS = {64: 32, 256: 128, 512: 128}


def draw_sized_icon(size):
    count, mask_for, outline = ICON_DESIGNS[size]
    # The title's floor alone, without what stands on it.
    floor = Canvas(TITLE_WIDTH, 350)
    draw_floor(floor, HORIZON, 339, TITLE_WIDTH // 2, MAGENTA, LIGHT_MAGENTA)
    top = min(HORIZON + 20, 340 - size)
    icon = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            icon.set(x, y, floor.at(x, top + y))
    masks = [padded(mask_for(n), outline) for n in ICON_PEGS[:count]]
    gap = (size - sum(m.height for m in masks)) // (count + 1)
    y = (size - sum(m.height for m in masks) - gap * (count - 1)) // 2
    for n, mask in zip(ICON_PEGS, masks):
        x = (size - mask.width) // 2
        icon.stamp(mask.grown(outline), x, y, BLACK)
        icon.stamp(mask, x, y, peg_colour(n))
        y += mask.height + gap
    return icon


# ---------------------------------------------------------------------------


# The desktop entry; the install fills in the @...@ names (data/InstallDesktopEntry.cmake).
DESKTOP_ENTRY = """[Desktop Entry]
Type=Application
Version=1.0
Name=Quintara
GenericName=Code-breaking game
GenericName[de]=Farbcode-Knacker
Comment=Find the five hidden pegs out of eight colours in 20 tries
Comment[de]=Finde die fünf verborgenen Stifte aus acht Farben in 20 Versuchen
Keywords=code;colour;pegs;logic;puzzle;DOS;
Keywords[de]=Code;Farben;Stifte;Logik;Rätsel;DOS;
Categories=Game;LogicGame;
Exec=@QUINTARA_EXEC@
TryExec=@QUINTARA_PROGRAM@
Path=@QUINTARA_DIR@
Icon=@QUINTARA_ICON@
Terminal=false
"""


def desktop_entry():
    """The entry with one action per edition, named in that edition's own
    language, which starts the game with /L: and the edition's code."""
    actions = [row["desktopAction"] for row in EDITIONS]
    text = DESKTOP_ENTRY + "Actions=" + "".join(f"{action};" for action, _ in actions) + "\n"
    for row in EDITIONS:
        action, name = row["desktopAction"]
        text += f"\n[Desktop Action {action}]\nName={name}\nExec=@QUINTARA_EXEC@ /L:{row['code']}\n"
    return text.encode("utf-8")


def edition_pictures():
    """Each edition's title, solved and lost picture, by file name."""
    pictures = {}
    for row in EDITIONS:
        language = row["name"].lower()
        for extension, draw in zip(row["pictures"], (draw_title, draw_solved, draw_lost)):
            pictures["QUINTAR" + extension] = encode_pcx(draw(language))
    return pictures


def make_files():
    title = draw_title()
    files = {
        **edition_pictures(),
        "QUINTAR.INI": SETTINGS,
        "quintara.desktop": desktop_entry(),
        "quintara.png": icon_png(draw_icon(title)),
        "quintara-192.png": icon_png(draw_icon(title), 192),
    }
    for size in ICON_DESIGNS:
        files[f"quintara-{size}.png"] = icon_png(draw_sized_icon(size), size)
    # Whole multiples of a drawn size, for the sizes no design of their own has.
    for size, drawn in ICON_REPEATS.items():
        files[f"quintara-{size}.png"] = icon_png(draw_sized_icon(drawn), size)
    for extension, make in SOUNDS.items():
        files[f"QUINTAR.{extension}"] = encode_wav(make())
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parent.parent / "data")
    parser.add_argument("--check", action="store_true", help="compare with the files in --out, write nothing")
    parser.add_argument("--preview", type=Path, help="folder for PNG views of the pictures")
    args = parser.parse_args()
    if args.preview:
        args.preview.mkdir(parents=True, exist_ok=True)
        for language in WORDS:
            for name, draw in [("title", draw_title), ("solved", draw_solved), ("lost", draw_lost)]:
                (args.preview / f"{name}-{language}.png").write_bytes(canvas_png(draw(language)))
    stale = []
    if not args.check:
        args.out.mkdir(parents=True, exist_ok=True)
    for name, content in make_files().items():
        path = args.out / name
        if args.check:
            if not path.exists() or path.read_bytes() != content:
                stale.append(name)
        else:
            path.write_bytes(content)
    if stale:
        sys.exit("differs from what make_data.py makes: " + ", ".join(stale))


if __name__ == "__main__":
    main()
