#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The time the window takes to show one frame at 1280 x 960, 1920 x 1080 and
# 3840 x 2160, under an Xvfb of 3840 x 2160, the game and the X server on one
# core. Not a test: it prints the figures.
#   bench/present_bench.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
"$(dirname "$0")/../tests/support/free_display.sh" -screen 0 3840x2160x24 -noreset -- taskset -c 0 "$build/present_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
