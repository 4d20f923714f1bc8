#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds Quintara and starts the game from the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec build/QUINTAR "$@"
