#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Installs the built game into a fresh folder, starts it there the way its
desktop entry does, on a scenario that takes a screenshot, and checks that:

- the folder holds the programs, the settings, the sounds, every edition's
  pictures (data/editions.json), the desktop entry and its icon, and
  nothing else;
- the entry's Exec names the installed game, Path its folder, Icon its icon,
  and its actions, one per edition, start the game with /L: and its code;
- the game finds its files there: it plays the start sound QUINTAR.004 of
  that folder (the delivered settings switch sounds on) and shows the title
  picture QUINTAR.001 with its palette from x = 16 between the menu bar and
  the bottom bar;
- installing again keeps the settings that the game has written.

    install_check.py BUILD_DIR [CMAKE]
"""

import json
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "support"))
from png_file import read_png  # noqa: E402

SOURCE_DATA = Path(__file__).resolve().parent.parent.parent / "data"
EDITIONS = json.loads((SOURCE_DATA / "editions.json").read_text(encoding="utf-8"))["editions"]
EXPECTED_FILES = {"QUINTAR", "QUINTAR!", "quintara-script", "QUINTAR.INI", "quintara.desktop", "quintara.png"} | {
    f"QUINTAR.00{n}" for n in range(4, 9)} | {"QUINTAR" + picture for row in EDITIONS for picture in row["pictures"]}

EGA = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]

# The title picture's own rows on the screen: below the menu bar's line at
# y 28 and above the bottom bar's line at y 340.
TITLE_ROWS = range(29, 340)
TITLE_LEFT = 16

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def read_pcx(path):
    """Width, height, palette and pixels of a 16-colour PCX of four planes."""
    data = path.read_bytes()
    xmin, ymin, xmax, ymax = struct.unpack("<4H", data[4:12])
    width, height, planes, per_line = xmax - xmin + 1, ymax - ymin + 1, data[65], struct.unpack("<H", data[66:68])[0]
    assert planes == 4 and data[3] == 1, f"{path} is no four-plane picture"
    palette = [tuple(data[16 + 3 * i:19 + 3 * i]) for i in range(16)]
    decoded, at = bytearray(), 128
    while len(decoded) < height * planes * per_line:
        byte = data[at]
        if byte >= 0xC0:
            decoded += bytes([data[at + 1]]) * (byte & 0x3F)
            at += 2
        else:
            decoded.append(byte)
            at += 1
    pixels = []
    for y in range(height):
        line = decoded[y * planes * per_line:(y + 1) * planes * per_line]
        pixels.append([sum(((line[p * per_line + x // 8] >> (7 - x % 8)) & 1) << p for p in range(4))
                       for x in range(width)])
    return width, height, palette, pixels


def desktop_entry(path):
    """The groups of a desktop entry, each a dict of its keys, by group name."""
    groups, group = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = groups.setdefault(line.strip("[]"), {})
        elif group is not None and "=" in line:
            key, _, value = line.partition("=")
            group[key] = value
    return groups


def unescape_string(value):
    out, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out += {"s": " ", "n": "\n", "t": "\t", "r": "\r"}.get(value[i + 1], value[i + 1])
            i += 2
        else:
            out += value[i]
            i += 1
    return out


def exec_arguments(value):
    """The arguments of an Exec value: a string first, then quoted words in
    which a backslash takes the next character literally."""
    text, args, word, quoted, i = unescape_string(value), [], None, False, 0
    while i < len(text):
        ch = text[i]
        if quoted and ch == "\\":
            word += text[i + 1]
            i += 1
        elif ch == '"':
            quoted = not quoted
            word = word or ""
        elif ch == " " and not quoted:
            if word is not None:
                args.append(word)
            word = None
        else:
            word = (word or "") + ch
        i += 1
    if word is not None:
        args.append(word)
    return args


def install(build, folder):
    cmake = sys.argv[2] if len(sys.argv) > 2 else "cmake"
    subprocess.run([cmake, "--install", str(build), "--prefix", str(folder)], check=True, stdout=subprocess.DEVNULL)


def main():
    build = Path(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="quintara-install-") as scratch:
        scratch = Path(scratch)
        # A blank in the folder's name, as in many a home folder.
        folder = scratch / "Quintara Spiel"
        install(build, folder)

        check({p.name for p in folder.iterdir()} == EXPECTED_FILES,
              f"installed files: {sorted(p.name for p in folder.iterdir())}")
        check((folder / "QUINTAR.INI").read_bytes() == (SOURCE_DATA / "QUINTAR.INI").read_bytes(),
              "the installed settings are not the delivered ones")

        groups = desktop_entry(folder / "quintara.desktop")
        entry = groups.get("Desktop Entry", {})
        program = exec_arguments(entry.get("Exec", ""))
        check(program == [str(folder / "QUINTAR")], f"Exec runs {program}")
        # Its actions start the game in each edition.
        check(entry.get("Actions") == "".join(row["desktopAction"][0] + ";" for row in EDITIONS),
              f"the actions are {entry.get('Actions')}")
        for row in EDITIONS:
            action = row["desktopAction"][0]
            command = exec_arguments(groups.get(f"Desktop Action {action}", {}).get("Exec", ""))
            check(command == [str(folder / "QUINTAR"), "/L:" + row["code"]], f"the action {action} runs {command}")
        check(unescape_string(entry.get("Path", "")) == str(folder), f"Path is {entry.get('Path')}")
        check(unescape_string(entry.get("Icon", "")) == str(folder / "quintara.png"), f"Icon is {entry.get('Icon')}")

        script = scratch / "title.script"
        script.write_text("wait 3\nshot title.png\n")
        run = subprocess.run([str(folder / "quintara-script"), "--as", program[0], script.name], cwd=scratch,
                             capture_output=True, text=True)
        check(run.returncode == 0, f"quintara-script ended with {run.returncode}: {run.stderr}")
        check(f"sound {folder}/QUINTAR.004" in run.stdout.splitlines(), f"the start sound went: {run.stdout!r}")

        shot = scratch / "title.png"
        if check(shot.exists(), "no screenshot"):
            _, _, shot_palette, screen = read_png(shot)
            width, height, title_palette, title = read_pcx(folder / "QUINTAR.001")
            check(title_palette == EGA and shot_palette[:16] == EGA, "the title does not set the EGA palette")
            wrong = sum(screen[y][x] != title[y][x - TITLE_LEFT]
                        for y in TITLE_ROWS for x in range(TITLE_LEFT, min(len(screen[y]), TITLE_LEFT + width)))
            check(wrong == 0, f"{wrong} pixels of the title picture are not on the screen")

        (folder / "QUINTAR.INI").write_bytes(b"SOUNDS=2\r\n")
        install(build, folder)
        check((folder / "QUINTAR.INI").read_bytes() == b"SOUNDS=2\r\n", "installing again replaced the settings")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
