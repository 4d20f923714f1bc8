#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Plays many games through quintara-script with random keys, clicks, holds
and waits, and checks after each game that the program is back where it
started: no window open and the screen the same as the title screen before
the first game.

Usage: soak/scripted_games.py BUILD_DIR [--games N] [--per-run N] [--seed S] [--jobs N]

BUILD_DIR holds quintara-script, QUINTAR, QUINTAR! and QUINTAR.00?; build
it with QUINTARA_SANITIZE=ON for a run under AddressSanitizer. Every run of
the runner plays --per-run games on a fresh copy of the program files, ends
with Alt+X and must end by itself. Prints one line per run and a summary;
the folder of a failed run is kept under BUILD_DIR/soak/.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent

# The key legend's swatches: colour n is band 27 + 28 n < y < 42 + 28 n in
# the column 103 < x < 168; "ABBRUCH" lies at 293 < y < 308. Everything
# the mouse does stays below the pulled-down game menu (y >= 150), so that a
# game that ended early cannot choose a menu entry by mouse.
LEGEND_X = (104, 167)
SAFE_TOP = 150


def swatch_y(rng):
    n = rng.randint(4, 8)
    return rng.randint(max(28 + 28 * n, SAFE_TOP), 41 + 28 * n)


def random_action(rng, patient):
    """One step of a player who knows only the game's own keys; a patient
    one never gives up, so that a long game runs to its 20th try."""
    roll = rng.random() * (0.94 if patient else 1.0)
    if roll < 0.45:
        return [f"key {rng.randint(1, 8)}"]
    if roll < 0.55:
        return ["key space"]
    if roll < 0.60:
        return ["key enter"]
    if roll < 0.62:
        return [f"key {rng.choice('09')}"]
    if roll < 0.77:
        return [f"wait {rng.randint(1, 2500) / 1000:g}"]
    if roll < 0.85:
        return [f"click {rng.randint(*LEGEND_X)} {swatch_y(rng)}"]
    if roll < 0.89:
        x, y = rng.randint(*LEGEND_X), swatch_y(rng)
        return [f"move {x} {y}", "press left", f"wait {rng.randint(300, 3000) / 1000:g}", "release left"]
    if roll < 0.94:
        button = "right" if rng.random() < 0.2 and not patient else "left"
        x = rng.randint(0, 639)
        if patient and LEGEND_X[0] <= x <= LEGEND_X[1]:
            x += 100
        return [f"click {x} {rng.randint(SAFE_TOP, 349)} {button}"]
    if roll < 0.97:
        return [f"move {rng.randint(0, 639)} {rng.randint(SAFE_TOP, 349)}"]
    if roll < 0.985:
        return [f"click {rng.randint(*LEGEND_X)} {rng.randint(294, 307)}"]
    return ["key esc"]


# Started at this time, the first LEVEL 1 game of a run hides 8 7 2 6 3.
KNOWN_CLOCK = "1995-03-07 09:30:00"
KNOWN_CODE = ["8", "7", "2", "6", "3"]


def typed(keys):
    """Keys at a typist's pace: typed all at once they would overflow the
    keyboard buffer while the board draws and scores."""
    return [line for k in keys for line in (f"key {k}", "wait 0.1")]


def solving_game(rng):
    """Some wrong tries of the known code's game, then the code itself."""
    lines = ["key s", "key 1", "wait 0.5"]
    for _ in range(rng.randint(0, 19)):
        try_keys = [str(rng.randint(1, 8)) for _ in range(5)]
        if try_keys == KNOWN_CODE:
            continue
        lines += typed(try_keys)
        if rng.random() < 0.3:
            lines += [f"wait {rng.randint(1, 3000) / 1000:g}"]
    return lines + typed(KNOWN_CODE)


def game_script(rng, games):
    # Starting before 21:00 keeps a run of 50 games (about an hour of virtual
    # time) on one day, so the date line of the title screen stays the same.
    # Every other run starts at the known time and solves its first game.
    solves_first = rng.random() < 0.5
    clock = (KNOWN_CLOCK if solves_first else
             f"{rng.randint(1990, 2030)}-{rng.randint(1, 12):02}-{rng.randint(1, 28):02} "
             f"{rng.randint(0, 20):02}:{rng.randint(0, 59):02}:{rng.randint(0, 59):02}")
    lines = [f"clock {clock}", "wait 1", "shot title.png", "windows"]
    for game in range(games):
        if game == 0 and solves_first:
            lines += solving_game(rng)
        else:
            lines += ["key s", f"key {rng.randint(1, 2)}", "wait 0.5"]
            patient = rng.random() < 0.3
            steps = rng.randint(150, 320) if patient else rng.choice([rng.randint(0, 20), rng.randint(20, 160)])
            for _ in range(steps):
                lines += random_action(rng, patient)
        # Give up a game still running and take every prompt of its end
        # screens; in the menu bar Esc only opens the same menu again, and a
        # click beside the menu closes it.
        for _ in range(5):
            lines += ["key esc", "wait 2"]
        lines += ["click 600 340", "wait 0.5", f"shot game-{game}.png", "windows"]
    lines += ["key alt+x", "wait 2"]
    return "\n".join(lines) + "\n", solves_first


def prepare(build, folder):
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    for name in ["QUINTAR", "QUINTAR!"] + [f"QUINTAR.00{n}" for n in range(1, 9)]:
        shutil.copy2(build / name, folder / name)
    shutil.copy2(SOURCE / "data" / "QUINTAR.INI", folder / "QUINTAR.INI")


def play(build, run, games, seed):
    """Returns (games checked, games ended, solved and lost screens, problems) of one run."""
    folder = build / "soak" / f"run-{run}"
    prepare(build, folder)
    rng = random.Random(seed * 100003 + run)
    script, solves_first = game_script(rng, games)
    (folder / "games.script").write_text(script, encoding="utf-8")
    result = subprocess.run(
        [str(build / "quintara-script"), "--as", str(folder / "QUINTAR"), "games.script"],
        cwd=folder, capture_output=True, text=True, timeout=3600)
    problems = []
    if result.returncode != 0:
        problems.append(f"quintara-script ended with {result.returncode}: {result.stderr[-3000:]}")
    elif result.stderr:
        problems.append(f"quintara-script wrote to standard error: {result.stderr[-3000:]}")
    trace = result.stdout.splitlines()
    counts = [line for line in trace if line.startswith("windows ")]
    if not trace or trace[-1] != "end":
        problems.append("the program did not end by itself after Alt+X")
    if len(counts) != games + 1:
        problems.append(f"{len(counts)} window counts for {games} games")
    title = (folder / "title.png").read_bytes() if (folder / "title.png").exists() else None
    checked = 0
    for game in range(games):
        shot = folder / f"game-{game}.png"
        if game + 1 < len(counts) and counts[game + 1] != counts[0]:
            problems.append(f"game {game}: {counts[game + 1]}, before the first game {counts[0]}")
        if not shot.exists() or shot.read_bytes() != title:
            problems.append(f"game {game}: the screen is not the title screen")
        checked += 1
    ended = sum(line.endswith(".008") for line in trace)
    lost = sum(line.endswith(".007") for line in trace)
    solved = sum(line.endswith(".006") for line in trace)
    if solves_first and solved == 0:
        problems.append("the first game was not solved")
    if ended < games:
        problems.append(f"{ended} games ended for {games} started")
    if not problems:
        shutil.rmtree(folder)
    return checked, ended, solved, lost, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("--games", type=int, default=1000)
    parser.add_argument("--per-run", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()
    build = args.build.resolve()
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1")

    runs = []
    left = args.games
    while left > 0:
        runs.append(min(args.per_run, left))
        left -= runs[-1]
    played = ended = solved = lost = failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(play, build, run, games, args.seed): run for run, games in enumerate(runs)}
        for future in concurrent.futures.as_completed(futures):
            run = futures[future]
            checked, run_ended, run_solved, run_lost, problems = future.result()
            played += checked
            ended += run_ended
            solved += run_solved
            lost += run_lost
            status = "ok" if not problems else f"{len(problems)} problems, kept in soak/run-{run}"
            print(f"run {run}: {checked} games checked, {run_ended} ended, {run_solved} solved, "
                  f"{run_lost} lost, {status}", flush=True)
            for problem in problems[:10]:
                print(f"  {problem}", flush=True)
            failed += bool(problems)
    print(f"{played} games checked in {len(runs)} runs; {ended} games ended, {solved} of them solved and "
          f"{lost} lost after 20 tries; {failed} runs failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
