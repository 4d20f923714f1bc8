#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks what tools/make_data.py draws from the list of editions: the words
in the pictures are capitals of code page 437 (an "Ü", never a "ü" in a line
of capitals), each fits its picture, and the desktop entry has one action per
edition that desktop-file-validate accepts.

    make_data_test.py        exit 0: all is well, 1: a fault
"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent.parent / "tools"))
import make_data  # noqa: E402

faults = []


def check(condition, message):
    if not condition:
        faults.append(message)
    return condition


def small_letters(text):
    return [ch for ch in text if ch != ch.upper()]


def main():
    codes = set()
    for row in make_data.EDITIONS:
        name = row["name"]
        check(row["code"] not in codes, f"{name}: the code {row['code']} is another edition's too")
        codes.add(row["code"])
        tagline, solved, lost = row["pictureWords"]
        for word in row["pictureWords"]:
            check(not small_letters(word), f"{name}: \"{word}\" has small letters {small_letters(word)}")
            try:
                make_data.cp437(word)
            except UnicodeEncodeError:
                check(False, f"{name}: \"{word}\" has a letter code page 437 lacks")
        check(8 * len(tagline) <= make_data.TITLE_WIDTH - 16, f"{name}: the tagline \"{tagline}\" is too wide")
        for word in (solved, lost):
            if check(all(ch in make_data.LETTERS for ch in word), f"{name}: no logo letters for all of \"{word}\""):
                width = make_data.logo_mask(word, scale=6, slope=0.2, margin=3).width
                check(width <= make_data.END_WIDTH - 8, f"{name}: \"{word}\" is {width} pixels wide")

    entry = make_data.desktop_entry().decode("utf-8")
    for row in make_data.EDITIONS:
        action, label = row["desktopAction"]
        check(f"[Desktop Action {action}]\nName={label}\nExec=@QUINTARA_EXEC@ /L:{row['code']}\n" in entry,
              f"no desktop action {action} for /L:{row['code']}")
    validator = shutil.which("desktop-file-validate")
    if validator:
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "quintara.desktop"
            path.write_text(entry.replace("@QUINTARA_DIR@", "/opt/quintara").replace("@QUINTARA_EXEC@", "/opt/q/QUINTAR")
                            .replace("@QUINTARA_PROGRAM@", "/opt/q/QUINTAR").replace("@QUINTARA_ICON@", "/opt/q/q.png"),
                            encoding="utf-8")
            run = subprocess.run([validator, str(path)], capture_output=True, text=True)
            check(run.returncode == 0 and not run.stdout.strip(), f"desktop-file-validate: {run.stdout}{run.stderr}")

    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
