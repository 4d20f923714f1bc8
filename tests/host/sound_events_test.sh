#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The sound events in a real window under Xvfb: the game starts the player
# beside it, directly and with the sound file's path as its one argument,
# from a folder whose name a shell would misread. A stand-in player records
# what it was given. A solved, a lost and an aborted game, start and end,
# then a run with the sounds off that starts nothing.
#   sound_events_test.sh BUILD_DIR      (exit 77: skipped, the X tools are missing)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
    dir=$2
    cd "$dir"
    log=player.log
    # At this time of day the first level-1 game hides 8 7 2 6 3.
    export QUINTARA_CLOCK="1995-03-07 09:30:00"
    sounds() { if [ -e "$log" ]; then wc -l < "$log"; else echo 0; fi; }
    awaitSounds() {
        for _ in $(seq 200); do
            [ "$(sounds)" -ge "$1" ] && { sleep 0.3; return 0; }
            sleep 0.05
        done
        echo "waited in vain for sound $1; the player was given:" >&2
        cat "$log" >&2 2>/dev/null || true
        exit 1
    }
    type() { for k in "$@"; do xdotool key "$k"; sleep 0.08; done; }

    ./QUINTAR &
    game=$!
    window=$(timeout 20 xdotool search --sync --name '^Quintara$' | head -1)
    xdotool windowfocus --sync "$window"
    if [ "$3" = off ]; then
        sleep 1
        xdotool key alt+x
        wait "$game"
        [ ! -e "$log" ] || { echo "sounds off, yet the player was started:" >&2; cat "$log" >&2; exit 1; }
        exit 0
    fi
    awaitSounds 1
    type s 1
    sleep 0.5
    type 8 7 2 6 3
    awaitSounds 2
    type space
    awaitSounds 3
    type space
    sleep 0.5
    type s 1
    sleep 0.5
    for _ in $(seq 20); do type 1 1 1 1 1; sleep 0.1; done
    awaitSounds 4
    type space
    awaitSounds 5
    type space
    sleep 0.5
    type s 1
    sleep 0.5
    type Escape
    awaitSounds 6
    type space
    sleep 0.5
    xdotool key alt+x
    status=0
    wait "$game" || status=$?
    [ "$status" -eq 0 ] || { echo "QUINTAR ended with status $status" >&2; exit 1; }
    expected=""
    for n in 4 8 6 8 7 8 5; do expected+="1 $dir/QUINTAR.00$n"$'\n'; done
    if [ "$(cat "$log")"$'\n' != "$expected" ]; then
        echo "the player was given:" >&2
        cat "$log" >&2
        echo "expected:" >&2
        printf '%s' "$expected" >&2
        exit 1
    fi
    exit 0
fi

build=$(cd "${1:?usage: sound_events_test.sh BUILD_DIR}" && pwd)
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for sounds in on off; do
    dir="$work/$sounds/a b;'\$(x)"
    mkdir -p "$dir"
    cp -p "$build/QUINTAR" "$build"/QUINTAR.00? "$dir/"
    cat > "$dir/QUINTAR!" <<'PLAYER'
#!/bin/sh
printf '%s %s\n' "$#" "$*" >> "${0%/*}/player.log"
PLAYER
    chmod +x "$dir/QUINTAR!"
    value=1
    [ "$sounds" = off ] && value=2
    printf 'SOUNDS=%s\r\nCURSOR-DARSTELLUNG=1\r\nCURSOR-LEUCHTDAUER=1\r\nCURSOR-EINZELTASTE=1\r\n' "$value" > "$dir/QUINTAR.INI"
    timeout 120 "$here/../support/free_display.sh" -screen 0 1280x1024x24 -noreset -- "$0" --inside "$dir" "$sounds"
done
