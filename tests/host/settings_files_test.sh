#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The settings file as players keep it, through the game on real files: a
# protected, an unreadable, a linked and a long-named file, a stale
# temporary file, pipes and devices where files should be, and the player's
# own file when the program lies in a folder the player cannot write. Rights
# are set as a player sets them, and hold when the tests run as root.
#   settings_files_test.sh BUILD_DIR
set -uo pipefail
build=$(cd "${1:?usage: settings_files_test.sh BUILD_DIR}" && pwd)
runner=$build/quintara-script
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
failed=0
check() {  # check WHAT EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "$1: got '$3', expected '$2'" >&2
        failed=1
    fi
}
printf 'key alt+x\nwait 1\n' > "$work/exit.script"
old=$'SOUNDS=2\r\n'
# play FOLDER [ENV...]: the game GAME in FOLDER ends with Alt+X in the menu;
# prints its status and trace. Ten seconds are plenty: a run takes a blink.
# The tester's own home and config folder are never touched.
play() {
    local folder=$1
    shift
    local trace
    trace=$(env -u XDG_CONFIG_HOME HOME="$work/nohome" "$@" timeout 10 "$runner" --as "$folder/GAME" "$work/exit.script" 2>&1)
    echo "$? $(paste -sd'|' <<<"$trace")"
}
fresh() {  # fresh NAME: an empty folder
    mkdir -p "$work/$1"
    echo "$work/$1"
}
ended="0 end"  # sounds off
endedWithSounds="0 sound GAME.004|sound GAME.005|end"
result() { play "$@" | sed "s|$1/||g"; }

# A file the player made read-only, or took every right from, stays as it is.
for rights in 444 000; do
    dir=$(fresh "rights$rights")
    printf '%s' "$old" > "$dir/GAME.INI"
    chmod "$rights" "$dir/GAME.INI"
    check "settings file of mode $rights: run" "$([ "$rights" = 000 ] && echo "$endedWithSounds" || echo "$ended")" "$(result "$dir")"
    check "settings file of mode $rights: rights" "$rights" "$(stat -c %03a "$dir/GAME.INI")"
    chmod 644 "$dir/GAME.INI"
    check "settings file of mode $rights: content" "$old" "$(cat "$dir/GAME.INI")"$'\n'
done

# A linked file is written through the link, into the same or another folder.
for pointsTo in SETTINGS.INI ../dotfiles/GAME.INI; do
    dir=$(fresh linked)
    mkdir -p "$work/dotfiles"
    rm -f "$dir/GAME.INI"
    ln -s "$pointsTo" "$dir/GAME.INI"
    printf '%s' "$old" > "$dir/$pointsTo"
    check "link to $pointsTo: run" "$ended" "$(result "$dir")"
    check "link to $pointsTo: still a link" "$pointsTo" "$(readlink "$dir/GAME.INI")"
    check "link to $pointsTo: target written" 6 "$(wc -l < "$dir/$pointsTo")"
    check "link to $pointsTo: no temporary file" "" "$(ls -A "$dir" "$work/dotfiles" | grep quintara-saving)"
done

# A temporary file a killed write left behind is cleared by the next write;
# a file of the player's named as the settings file with a "~" is the
# player's.
dir=$(fresh stale)
printf '%s' "$old" > "$dir/GAME.INI"
printf 'half a settings fi' > "$dir/.quintara-saving-0"
printf 'my own' > "$dir/GAME.IN~"
check "stale temporary file: run" "$ended" "$(result "$dir")"
check "stale temporary file: settings written" 6 "$(wc -l < "$dir/GAME.INI")"
check "stale temporary file: cleared" "GAME.INI GAME.IN~" "$(ls -A "$dir" | LC_ALL=C sort | paste -sd' ')"

# A name as long as a file name can be: the settings are saved all the same.
dir=$(fresh long)
name=$(printf 'Q%.0s' $(seq 248))
printf '%s' "$old" > "$dir/$name.INI"
timeout 10 "$runner" --as "$dir/$name" "$work/exit.script" > /dev/null 2>&1
check "program name of 248 characters: status" 0 $?
check "program name of 248 characters: settings written" 6 "$(wc -l < "$dir/$name.INI")"

# A pipe or an endless device as the settings file or the title picture is
# no file of the game's: the game goes on at once and leaves them as they are.
for node in fifo zero; do
    for file in GAME.INI GAME.001; do
        dir=$(fresh "$node-$file")
        printf '%s' "$old" > "$dir/GAME.INI"
        rm -f "$dir/$file"
        if [ "$node" = fifo ]; then mkfifo "$dir/$file"; else ln -s /dev/zero "$dir/$file"; fi
        expected=$ended
        [ "$file" = GAME.INI ] && expected=$endedWithSounds
        check "$node as $file: run" "$expected" "$(result "$dir")"
        check "$node as $file: left as it is" "$node" "$( [ -p "$dir/$file" ] && echo fifo; [ -L "$dir/$file" ] && echo zero)"
    done
done

# A program folder the player cannot write: the settings are the player's
# own, beside XDG_CONFIG_HOME or in ~/.config, read from the delivered file
# until that is there.
system=$(fresh system)
printf '%s' "$old" > "$system/GAME.INI"
chmod 555 "$system"
for place in "XDG_CONFIG_HOME=$work/cfg HOME=$work/home|$work/cfg" \
             "HOME=$work/home|$work/home/.config" \
             "XDG_CONFIG_HOME=cfg HOME=$work/home2|$work/home2/.config"; do
    environment=${place%|*}
    config=${place#*|}
    # shellcheck disable=SC2086
    check "$environment: first run" "$ended" "$(result "$system" $environment)"
    check "$environment: the player's file" 6 "$(wc -l < "$config/quintara/GAME.INI" 2>/dev/null)"
    check "$environment: the player's folder" 700 "$(stat -c %a "$config/quintara")"
    # The player's own file now decides: sounds on.
    printf 'SOUNDS=1\r\n' > "$config/quintara/GAME.INI"
    # shellcheck disable=SC2086
    check "$environment: second run" "$endedWithSounds" "$(result "$system" $environment)"
    check "$environment: the delivered file" "$old" "$(cat "$system/GAME.INI")"$'\n'
done
# A folder of the player's that cannot be made, or cannot be written: the
# game ends as always and no file is lost.
mkdir -p "$work/locked-home" "$work/locked-cfg/quintara"
printf 'SOUNDS=1\r\n' > "$work/locked-cfg/quintara/GAME.INI"
chmod 555 "$work/locked-home" "$work/locked-cfg/quintara"
check "a home that takes no folder" "$ended" "$(result "$system" "HOME=$work/locked-home")"
check "a home that takes no folder: nothing made" "" "$(ls -A "$work/locked-home")"
check "a config folder that takes no file" "$endedWithSounds" "$(result "$system" "XDG_CONFIG_HOME=$work/locked-cfg")"
check "a config folder that takes no file: old file kept" $'SOUNDS=1\r' "$(cat "$work/locked-cfg/quintara/GAME.INI")"
check "the delivered file after all runs" "$old" "$(cat "$system/GAME.INI")"$'\n'
exit "$failed"
