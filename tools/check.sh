#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds Quintara with its tests and runs every test.
# QUINTARA_BUILD_TYPE (default RelWithDebInfo) and QUINTARA_WERROR=ON, which
# makes every compiler warning an error, are for the project's own checks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE="${QUINTARA_BUILD_TYPE:-RelWithDebInfo}" \
    -DQUINTARA_WERROR="${QUINTARA_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
