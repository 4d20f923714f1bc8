#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The layer check on small made-up trees: it must pass a tree whose folders
# depend one way and fail one where two folders, or two libraries, need each
# other.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tree() {  # tree NAME: a folder with the libraries a and b, a using b
    mkdir -p "$work/$1/a" "$work/$1/b"
    printf '#include "b/B.h"\n' >"$work/$1/a/A.cpp"
    printf '#pragma once\n' >"$work/$1/b/B.h"
    printf 'add_library(a A.cpp)\nadd_library(b B.cpp)\ntarget_link_libraries(a PUBLIC b)\n' >"$work/$1/CMakeLists.txt"
}
expect() {  # expect STATUS NAME
    local status=0
    python3 "$check" "$work/$2" >"$work/$2.out" || status=$?
    if [ "$status" -ne "$1" ]; then
        echo "FAIL: $2 gave status $status, expected $1"; cat "$work/$2.out"; exit 1
    fi
}

tree one-way
expect 0 one-way

tree include-cycle
printf '#include "a/A.h"\n' >"$work/include-cycle/b/B.cpp"
expect 1 include-cycle
grep -q "CYCLE in the include graph: a -> b -> a" "$work/include-cycle.out"

tree link-cycle
printf 'target_link_libraries(b PRIVATE a)\n' >>"$work/link-cycle/CMakeLists.txt"
expect 1 link-cycle
grep -q "CYCLE in the link graph: a -> b -> a" "$work/link-cycle.out"

# Tests may include anything: they are not a layer of the program.
tree tests-left-out
mkdir -p "$work/tests-left-out/tests"
printf '#include "a/A.h"\n#include "b/B.h"\n' >"$work/tests-left-out/tests/T.cpp"
expect 0 tests-left-out
echo "layer check: 4 passed, 0 failed"
