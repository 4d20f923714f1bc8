#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The layer check on small made-up trees: it must pass a tree whose folders
# depend one way, as the allow-list lets them, and fail one where two
# folders, or two libraries, need each other, where a folder includes one it
# may not, or where a system header lies outside the hosts of that system.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0

tree() {  # tree NAME: the folders game and shell, game using shell; the libraries a and b, a using b
    mkdir -p "$work/$1/game" "$work/$1/shell"
    printf '#include "shell/S.h"\n' >"$work/$1/game/G.cpp"
    printf '#pragma once\n' >"$work/$1/shell/S.h"
    printf 'add_library(a G.cpp)\nadd_library(b S.cpp)\ntarget_link_libraries(a PUBLIC b)\n' >"$work/$1/CMakeLists.txt"
}
source_file() {  # source_file TREE PATH LINE: a source file holding one line
    mkdir -p "$(dirname "$work/$1/$2")"
    printf '%s\n' "$3" >"$work/$1/$2"
}
expect() {  # expect STATUS NAME [TEXT]: the check's status, and a line it prints
    local status=0
    python3 "$check" "$work/$2" >"$work/$2.out" || status=$?
    if [ "$status" -ne "$1" ]; then
        echo "FAIL: $2 gave status $status, expected $1"; cat "$work/$2.out"; exit 1
    fi
    if [ -n "${3:-}" ] && ! grep -qF "$3" "$work/$2.out"; then
        echo "FAIL: $2 did not say: $3"; cat "$work/$2.out"; exit 1
    fi
    passed=$((passed + 1))
}

tree one-way
expect 0 one-way

tree include-cycle
printf '#include "game/G.h"\n' >"$work/include-cycle/shell/S.cpp"
expect 1 include-cycle "CYCLE in the include graph: game -> shell -> game"

tree link-cycle
printf 'target_link_libraries(b PRIVATE a)\n' >>"$work/link-cycle/CMakeLists.txt"
expect 1 link-cycle "CYCLE in the link graph: a -> b -> a"

# Another name of a library (an ALIAS) stands for it.
tree alias-cycle
printf 'add_library(m ALIAS b)\ntarget_link_libraries(b PRIVATE c)\nadd_library(c C.cpp)\ntarget_link_libraries(c PRIVATE m)\n' \
    >>"$work/alias-cycle/CMakeLists.txt"
expect 1 alias-cycle "CYCLE in the link graph: b -> c -> m -> b"

# Tests may include anything: they are not a layer of the program.
tree tests-left-out
source_file tests-left-out tests/T.cpp '#include "game/G.h"'
expect 0 tests-left-out

# Edges that run downwards but past the allow-list, each in a tree of its own.
while IFS='|' read -r name path target; do
    tree "$name"
    source_file "$name" "$path" "#include \"$target/H.h\""
    mkdir -p "$work/$name/$target"
    printf '#pragma once\n' >"$work/$name/$target/H.h"
    expect 1 "$name" "NOT ALLOWED: $(dirname "$path") may not include headers of $target"
done <<'EDGES'
player-uses-kit|player/P.cpp|kit
shell-uses-player|shell/S.cpp|player
kit-uses-a-host|kit/K.cpp|host/common
headless-uses-posix|host/headless/A.cpp|host/posix
EDGES

# The PC's hardware facts sit below kit and player; a tree without them passes as well.
tree pc-below
source_file pc-below kit/K.cpp '#include "pc/ScanCodes.h"'
source_file pc-below player/P.cpp '#include "pc/Crystal.h"'
source_file pc-below pc/ScanCodes.h '#pragma once'
source_file pc-below pc/Crystal.h '#pragma once'
expect 0 pc-below

tree unknown-folder
source_file unknown-folder extras/E.cpp '#include "shell/S.h"'
expect 1 unknown-folder "NOT ALLOWED: extras has no line in the allow-list"

# System headers: where each may appear, and where not.
while read -r status name path header; do
    tree "$name"
    source_file "$name" "$path" "#include <$header>"
    if [ "$status" -eq 0 ]; then
        expect 0 "$name"
    else
        expect 1 "$name" "NOT ALLOWED: $path includes <$header>"
    fi
done <<'HEADERS'
1 unistd-in-kit kit/K.cpp unistd.h
1 unistd-in-game game/Board.cpp unistd.h
1 sys-stat-in-shell shell/F.cpp sys/stat.h
1 pthread-in-headless host/headless/H.cpp pthread.h
1 sdl-in-player player/P.cpp SDL.h
1 sdl-in-web host/web/W.cpp SDL.h
1 emscripten-in-common host/common/C.cpp emscripten.h
1 windows-in-posix host/posix/F.cpp windows.h
1 windows-in-app app/A.cpp Windows.h
0 unistd-in-posix host/posix/F.cpp unistd.h
0 spawn-in-posix host/posix/C.cpp spawn.h
0 pthread-in-window host/sdl-window/S.cpp pthread.h
0 sdl-in-player-host host/sdl-player/A.cpp SDL.h
0 emscripten-in-web host/web/W.cpp emscripten.h
0 windows-in-windows host/windows/W.cpp windows.h
0 standard-in-kit kit/K.cpp cstdint
HEADERS
echo "layer check: $passed passed, 0 failed"
