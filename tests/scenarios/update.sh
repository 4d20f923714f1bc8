#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs the scenarios and stores their screenshots and traces as the expected
# files; review the change with git diff (PNGs open in any image viewer).
#   tests/scenarios/update.sh [BUILD_DIR] [SCRIPT_NAME...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
shift || true
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for script in "$here"/*.script; do names+=("$(basename "$script" .script)"); done
fi
for name in "${names[@]}"; do
    cmake -DUPDATE=ON -DRUNNER="$build/quintara-script" -DPROGRAM_DIR="$build" -DSCRIPT="$here/$name.script" \
        -DEXPECTED_DIR="$here/expected" -DWORK_DIR="$build/tests/scenarios/runs/$name" -P "$here/RunScenario.cmake"
    echo "updated $name"
done
