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

tree() {  # tree NAME: the folders game and shell, game using shell; their libraries a and b, a using b
    mkdir -p "$work/$1/game" "$work/$1/shell"
    printf '#include "shell/S.h"\n' >"$work/$1/game/G.cpp"
    printf '#pragma once\n' >"$work/$1/shell/S.h"
    printf 'add_subdirectory(game)\nadd_subdirectory(shell)\n' >"$work/$1/CMakeLists.txt"
    printf 'add_library(a G.cpp)\nquintara_folder_headers(a)\ntarget_link_libraries(a PUBLIC b)\n' \
        >"$work/$1/game/CMakeLists.txt"
    printf 'add_library(b S.cpp)\nquintara_folder_headers(b)\n' >"$work/$1/shell/CMakeLists.txt"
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
printf 'add_library(m ALIAS b)\ntarget_link_libraries(b PRIVATE c)\n' >>"$work/alias-cycle/shell/CMakeLists.txt"
printf 'add_library(c C.cpp)\ntarget_link_libraries(c PRIVATE m)\n' >>"$work/alias-cycle/game/CMakeLists.txt"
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
# What slipped through before: includes spelled past the allow-list in every
# way the compiler takes them, in every C and C++ ending; headers from
# outside that are on no list; sources where no folder is; CMake links,
# include folders and flags that make no cycle. Each line: the case, the
# file, its content (printf escapes) and what the check must say.
while IFS='|' read -r name path content text; do
    tree "$name"
    mkdir -p "$work/$name/player" "$work/$name/kit" "$work/$name/host/posix"
    printf '#pragma once\n' >"$work/$name/player/P.h"
    printf '#pragma once\n' >"$work/$name/kit/K.h"
    printf '#pragma once\n' >"$work/$name/host/posix/Files.h"
    printf 'add_library(player P.cpp)\nquintara_folder_headers(player)\n' >"$work/$name/player/CMakeLists.txt"
    printf 'add_library(kit K.cpp)\nquintara_folder_headers(kit)\n' >"$work/$name/kit/CMakeLists.txt"
    mkdir -p "$(dirname "$work/$name/$path")"
    printf "$content" >>"$work/$name/$path"
    expect 1 "$name" "NOT ALLOWED: $text"
done <<'BREAKS'
dot-dot|shell/S.cpp|#include "../player/P.h"\n|shell may not include headers of player
angle-brackets|shell/S.cpp|#include <player/P.h>\n|shell may not include headers of player
through-a-macro|shell/S.cpp|#define PLAYER "player/P.h"\n#include PLAYER\n|shell may not include headers of player
unknown-macro|shell/S.cpp|#include HEADER_OF(player)\n|shell/S.cpp includes through HEADER_OF(player)
continued-line|shell/S.cpp|#include \\\n"player/P.h"\n|shell may not include headers of player
continued-hash|shell/S.cpp|#\\\ninclude "player/P.h"\n|shell may not include headers of player
has-include|kit/K.cpp|#if __has_include(<windows.h>)\n#endif\n|kit/K.cpp includes <windows.h>
cc-ending|shell/S.cc|#include "player/P.h"\n|shell may not include headers of player
hpp-ending|shell/S.hpp|#include "player/P.h"\n|shell may not include headers of player
inl-ending|shell/S.inl|#include "player/P.h"\n|shell may not include headers of player
c-ending|shell/S.c|#include "player/P.h"\n|shell may not include headers of player
folder-of-cc-only|extras/E.cc|#include "shell/S.h"\n|extras has no line in the allow-list
system-in-quotes|kit/K.cpp|#include "unistd.h"\n|kit/K.cpp includes "unistd.h"
csignal-in-game|game/G.cpp|#include <csignal>\n|game/G.cpp includes <csignal>
filesystem-in-shell|shell/S.cpp|#include <filesystem>\n|shell/S.cpp includes <filesystem>
thread-in-kit|kit/K.cpp|#include <thread>\n|kit/K.cpp includes <thread>
ctime-in-game|game/G.cpp|#include <ctime>\n|game/G.cpp includes <ctime>
iostream-in-app|app/A.cpp|#include <iostream>\n|app/A.cpp includes <iostream>
c-header-in-kit|kit/K.cpp|#include <stdlib.h>\n|kit/K.cpp includes <stdlib.h>
xlib-in-kit|kit/K.cpp|#include <X11/Xlib.h>\n|kit/K.cpp includes <X11/Xlib.h>
xlib-in-window|host/sdl-window/S.cpp|#include <X11/Xlib.h>\n|host/sdl-window/S.cpp includes <X11/Xlib.h>
conio-in-app|app/A.cpp|#include <conio.h>\n|app/A.cpp includes <conio.h>
conio-in-windows|host/windows/W.cpp|#include <conio.h>\n|host/windows/W.cpp includes <conio.h>
source-at-the-top|Main.cpp|#include "kit/K.h"\n|Main.cpp lies at the top
library-at-the-top|CMakeLists.txt|add_library(top Main.cpp)\n|CMakeLists.txt: top is built at the top
sources-of-another-folder|shell/CMakeLists.txt|target_sources(b PRIVATE ../host/posix/Files.cpp)\n|b (shell) compiles ../host/posix/Files.cpp
sources-from-the-top|shell/CMakeLists.txt|add_library(b2 ${PROJECT_SOURCE_DIR}/kit/K.cpp)\n|b2 (shell) compiles ./kit/K.cpp
player-links-kit|player/CMakeLists.txt|target_link_libraries(player PUBLIC kit)\n|player/CMakeLists.txt: player (player) may not link kit (kit)
game-links-sdl|game/CMakeLists.txt|target_link_libraries(a PRIVATE SDL2::SDL2)\n|game/CMakeLists.txt: a (game) may not link SDL2::SDL2
global-link|CMakeLists.txt|link_libraries(SDL2)\n|CMakeLists.txt: link_libraries() gives the whole build
global-include|CMakeLists.txt|include_directories(${PROJECT_SOURCE_DIR})\n|CMakeLists.txt: include_directories() gives the whole build
posix-in-kits-includes|game/CMakeLists.txt|target_include_directories(a PUBLIC ${PROJECT_SOURCE_DIR}/host/posix)\n|game/CMakeLists.txt: a is given the include folder ./host/posix
everything-in-includes|shell/CMakeLists.txt|target_include_directories(b PUBLIC ${PROJECT_SOURCE_DIR})\n|shell/CMakeLists.txt: b is given the include folder .
global-flags|CMakeLists.txt|add_compile_options(-Wall)\n|CMakeLists.txt: add_compile_options() gives the whole build
global-cxx-flags|CMakeLists.txt|set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} -O2")\n|CMakeLists.txt: CMAKE_CXX_FLAGS sets a flag for the whole build
library-without-options|shell/CMakeLists.txt|add_library(b3 S3.cpp)\n|b3 (shell) gets neither its include folder nor the build's options
include-flag|shell/CMakeLists.txt|target_compile_options(b PRIVATE -I${PROJECT_SOURCE_DIR}/host/posix)\n|shell/CMakeLists.txt: b is given the include folder -I./host/posix
BREAKS

# An allowed edge stays allowed however it is written.
while IFS='|' read -r name path line; do
    tree "$name"
    source_file "$name" "$path" "$line"
    source_file "$name" kit/K.h '#pragma once'
    expect 0 "$name"
done <<'ALLOWED'
dot-dot-allowed|shell/S.cpp|#include "../kit/K.h"
angle-allowed|shell/S.cpp|#include <kit/K.h>
beside-allowed|kit/K.cpp|#include "K.h"
ALLOWED

# The core may use a standard header that reaches the system only where
# docs/ARCHITECTURE.md's table says.
tree cstdlib-where-allowed
source_file cstdlib-where-allowed kit/K.cpp '#include <cstdlib>'
source_file cstdlib-where-allowed docs/ARCHITECTURE.md '| `<cstdlib>` | kit | std::abs |'
expect 0 cstdlib-where-allowed
tree cstdlib-elsewhere
source_file cstdlib-elsewhere game/G2.cpp '#include <cstdlib>'
source_file cstdlib-elsewhere docs/ARCHITECTURE.md '| `<cstdlib>` | kit | std::abs |'
expect 1 cstdlib-elsewhere "NOT ALLOWED: game/G2.cpp includes <cstdlib>, which reaches the system"

# A function of the system or of a host declared by hand, with no include:
# the built core library needs a symbol that is not the runtime's.
if command -v c++ >/dev/null && command -v nm >/dev/null && command -v c++filt >/dev/null; then
    while IFS='|' read -r status name code text; do
        tree "$name"
        mkdir -p "$work/$name/build/kit" "$work/$name/kit"
        printf "$code" >"$work/$name/kit/K.cpp"
        c++ -std=c++20 -O1 -c "$work/$name/kit/K.cpp" -o "$work/$name/build/kit/K.o"
        ar rcs "$work/$name/build/kit/libkit.a" "$work/$name/build/kit/K.o"
        expect "$status" "$name" "$text"
    done <<'SYMBOLS'
0|runtime-alone|#include <cstring>\nint copy(char* to, const char* from) { return static_cast<int>(std::strlen(std::strcpy(to, from))); }\n|Symbols of the core libraries
1|getenv-by-hand|extern "C" char* getenv(const char*);\nbool debug() { return getenv("QUINTARA_DEBUG") != nullptr; }\n|NOT ALLOWED: the core libraries need getenv
1|host-by-hand|#include <string>\nnamespace host { std::string runningProgramPath(); }\nstd::size_t pathLength() { return host::runningProgramPath().size(); }\n|NOT ALLOWED: the core libraries need host::runningProgramPath
1|time-by-hand|extern "C" long time(long*);\nlong now() { return time(nullptr); }\n|NOT ALLOWED: the core libraries need time
SYMBOLS
else
    echo "no C++ compiler with nm and c++filt: the symbol cases are left out"
fi

echo "layer check: $passed passed, 0 failed"
