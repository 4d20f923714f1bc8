#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs every fuzz target at once on its seed corpus, each writing what it
# finds new to BUILD_DIR/fuzz/work/NAME and a failing input to
# BUILD_DIR/fuzz/findings/NAME/. The options go to every target, e.g.
#   fuzz/run.sh build-fuzz -runs=20000          (a short check, as CI does)
#   fuzz/run.sh build-fuzz -max_total_time=1800 (a long hunt)
# Fails when any target reports a finding.
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR [libFuzzer options...]}
shift
fuzz="$build/fuzz"
targets=(settings picture player copyright script)

pids=()
for name in "${targets[@]}"; do
    mkdir -p "$fuzz/work/$name" "$fuzz/findings/$name"
    "$fuzz/fuzz_$name" -timeout=10 -print_final_stats=1 -artifact_prefix="$fuzz/findings/$name/" "$@" \
        "$fuzz/work/$name" "$fuzz/seeds/$name" >"$fuzz/$name.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    name=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$fuzz/$name.log")
        echo "fuzz $name: ${runs:-?} runs, no finding"
    else
        echo "fuzz $name: FINDING, see $fuzz/$name.log and $fuzz/findings/$name/"
        tail -n 40 "$fuzz/$name.log"
        failed=1
    fi
done
exit $failed
