#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The test programs of the layers below the hosts run without SDL: ldd shows
# no libSDL2 in any of the programs given.
set -euo pipefail
failed=0
for program in "$@"; do
    if ldd "$program" | grep -q 'libSDL2'; then
        echo "FAIL: $(basename "$program") is linked with SDL2:"
        ldd "$program" | grep 'libSDL2'
        failed=$((failed + 1))
    fi
done
echo "no SDL below the hosts: $(($# - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
