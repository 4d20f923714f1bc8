#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A sound that never ends does not hold the game: in a real window under
# Xvfb, the start sound's file is a FIFO, and a stand-in player that opens it
# blocks for ever. SIGTERM, a close request (WM_DELETE_WINDOW) and Alt+X each
# stop it at once; the game then runs its exit sequence and ends with status
# 0 and the settings written, and no player is left. SIGHUP and SIGQUIT in
# the menu run the exit sequence too; SIGPIPE leaves the game running. Any
# other signal that ends the game (SIGUSR1 while the stand-in plays; SIGKILL
# while the real player plays a long silence) ends the player with it. When
# the display connection breaks while a sound plays, the player is ended and
# the settings a dialog changed are written, on a first run of the player's
# own settings too (a program folder the player cannot write, a fresh home:
# their folder is made). With an audio device that never
# opens (SDL's disk driver into a FIFO nobody reads), the real player gives
# the start sound up and the menu bar is there within 3 s. Each stop case
# prints how long the game took to end after the stop
# (bench/stop_sound_bench.sh gathers the figures).
#   stop_sound_test.sh BUILD_DIR      (exit 77: skipped, the X tools are missing)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --inside ]; then
    dir=$2 how=$3
    cd "$dir"
    fail() { echo "$how: $*" >&2; exit 1; }
    players() { if [ -e players.pid ]; then wc -l < players.pid; else echo 0; fi; }
    awaitPlayers() {
        for _ in $(seq 200); do
            [ "$(players)" -ge "$1" ] && return 0
            sleep 0.05
        done
        fail "the player was never started"
    }
    microseconds() { echo "${EPOCHREALTIME/./}"; }
    # The real player notes no pid of its own: it is found as the game's child.
    notePlayer() {
        for _ in $(seq 200); do
            pgrep -P "$game" > players.pid && return 0
            sleep 0.05
        done
        fail "the player was never started"
    }
    # How long the game took to end after the stop, in tookMs.
    awaitEnd() {
        local start
        start=$(microseconds)
        for _ in $(seq 1000); do
            kill -0 "$game" 2>/dev/null || break
            sleep 0.01
        done
        kill -0 "$game" 2>/dev/null && fail "the game still runs 10 s after the stop"
        status=0
        wait "$game" || status=$?
        tookMs=$((($(microseconds) - start) / 1000))
        echo "$how: ended $tookMs ms after the stop, status $status"
    }
    started=$(microseconds)
    ./QUINTAR &
    game=$!
    window=$(timeout 20 xdotool search --sync --name '^Quintara$' | head -1)
    case $how in
        noopen)
            eval "$(xdotool getwindowgeometry --shell "$window")"
            source "$here/window_frame.sh"
            for _ in $(seq 100); do
                import -window root shot.png
                [ "$(colour 600 21)" = 'srgb(0,170,170)' ] && break
                sleep 0.05
            done
            shownMs=$((($(microseconds) - started) / 1000))
            echo "$how: menu bar shown $shownMs ms after the start"
            [ "$shownMs" -lt 3000 ] || fail "the menu bar came after $shownMs ms, not within 3 s"
            kill -TERM "$game"
            ;;
        usr1)
            awaitPlayers 1
            sleep 0.3
            kill -USR1 "$game"
            ;;
        kill)
            notePlayer
            sleep 0.5
            kill -KILL "$game"
            ;;
        quit | pipe)
            sleep 1
            kill -"${how^^}" "$game"
            if [ "$how" = pipe ]; then
                sleep 0.5
                kill -0 "$game" 2>/dev/null || fail "SIGPIPE ended the game"
                kill -TERM "$game"
            fi
            ;;
        term | close | altx)
            awaitPlayers 1
            sleep 0.3
            case $how in
                term) kill -TERM "$game" ;;
                close) python3 "$here/close_window.py" "$window" ;;
                altx) xdotool windowfocus --sync "$window" key alt+x ;;
            esac
            ;;
        hup)
            sleep 1
            kill -HUP "$game"
            ;;
        first-run)
            # LEUCHTDAUER 3 by its dialog, sounds off; then the display goes.
            xdotool windowfocus --sync "$window"
            for k in s b 3; do xdotool key "$k"; sleep 0.3; done
            sleep 0.3
            xdotool windowkill "$window"
            ;;
        display)
            # NUR SCHWARZ by its dialog, then a game aborted at once: its
            # end-of-game sound is the FIFO.
            xdotool windowfocus --sync "$window"
            for k in s a 2 s 1; do xdotool key "$k"; sleep 0.3; done
            xdotool key Escape
            awaitPlayers 1
            sleep 0.3
            xdotool windowkill "$window"
            ;;
    esac
    awaitEnd
    if [ "$how" = display ]; then
        [ "$status" -eq 1 ] || fail "status $status, expected 1 as when the display is lost"
        grep -q $'^CURSOR-DARSTELLUNG=2\r$' QUINTAR.INI || fail "the dialog's setting was not written"
    elif [ "$how" = first-run ]; then
        [ "$status" -eq 1 ] || fail "status $status, expected 1 as when the display is lost"
        grep -q $'^CURSOR-LEUCHTDAUER=3\r$' "$HOME/.config/quintara/QUINTAR.INI" ||
            fail "the dialog's setting was not written to the player's own file"
        grep -q $'^CURSOR-LEUCHTDAUER=1\r$' QUINTAR.INI || fail "the delivered file was changed"
    elif [ "$how" = usr1 ] || [ "$how" = kill ]; then
        expected=$((128 + $(kill -l "${how^^}")))
        [ "$status" -eq "$expected" ] || fail "status $status, expected $expected"
        # The player ends by the signal, or by the game's end, soon after it.
        sleep 0.5
    else
        [ "$status" -eq 0 ] || fail "status $status, expected 0"
        [ "$(wc -l < QUINTAR.INI)" = 6 ] || fail "the settings were not written"
    fi
    if [ -e players.pid ]; then
        while read -r pid; do
            # An orphan's end may wait for its reaping: a zombie has ended.
            state=$(ps -o stat= -p "$pid" || true)
            [ -z "$state" ] || [[ $state == Z* ]] || fail "player $pid is left running ($state)"
        done < players.pid
    fi
    exit 0
fi

build=$(cd "${1:?usage: stop_sound_test.sh BUILD_DIR}" && pwd)
for tool in Xvfb xdotool python3 import convert pgrep; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for how in term close altx hup quit pipe usr1 kill display first-run noopen; do
    dir=$work/$how
    mkdir -p "$dir"
    cp -p "$build/QUINTAR" "$build"/QUINTAR.00? "$dir/"
    # Four lines: the exit sequence writes all six.
    printf 'SOUNDS=1\r\nCURSOR-DARSTELLUNG=1\r\nCURSOR-LEUCHTDAUER=1\r\nCURSOR-EINZELTASTE=1\r\n' > "$dir/QUINTAR.INI"
    case $how in
        term | close | altx | usr1) rm "$dir/QUINTAR.004" && mkfifo "$dir/QUINTAR.004" ;;
        display) rm "$dir/QUINTAR.008" && mkfifo "$dir/QUINTAR.008" ;;
        kill) python3 -c 'import sys, struct
n = 60 * 11025
sys.stdout.buffer.write(b"RIFF" + struct.pack("<I", 36 + n) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 11025, 11025, 1, 8) + b"data" + struct.pack("<I", n) + bytes(n))' > "$dir/QUINTAR.004" ;;
    esac
    device=/dev/null
    if [ "$how" = kill ] || [ "$how" = noopen ]; then
        cp -p "$build/QUINTAR!" "$dir/"
        [ "$how" = noopen ] && device=$dir/device.raw && mkfifo "$device"
    else
        # The stand-in notes its process and reads the file as a player would.
        cat > "$dir/QUINTAR!" <<'PLAYER'
#!/bin/sh
echo $$ >> "${0%/*}/players.pid"
exec cat "$1" > /dev/null
PLAYER
        chmod +x "$dir/QUINTAR!"
    fi
    place=()
    if [ "$how" = first-run ]; then
        printf 'SOUNDS=2\r\nCURSOR-DARSTELLUNG=1\r\nCURSOR-LEUCHTDAUER=1\r\nCURSOR-EINZELTASTE=1\r\n' > "$dir/QUINTAR.INI"
        place=(-u XDG_CONFIG_HOME HOME="$work/home")
        chmod 555 "$dir"
    fi
    env "${place[@]}" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$device" \
        timeout 60 "$here/../support/free_display.sh" -screen 0 1280x1024x24 -- "$0" --inside "$dir" "$how" || failed=1
    chmod 755 "$dir"
done
exit "$failed"
