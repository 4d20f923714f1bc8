# SPDX-License-Identifier: GPL-2.0-or-later
# For the test scripts that change the machine as root (files of other
# users, a mounted tmpfs): sourced, it ends the script with status 77
# (skipped) unless root asked for them with QUINTARA_ROOT_TESTS=1, as CI's
# own test stages do and a package build's test run never does.
#   source tests/support/root_tests.sh WHAT
# Each run names what it leaves on the machine after its process id, so a
# later run can clear away what a killed one left: stale_runs PREFIX lists
# the paths PREFIX.PID whose process is gone.
if [ "$(id -u)" -ne 0 ] || [ "${QUINTARA_ROOT_TESTS:-0}" != 1 ]; then
    echo "skipped: $1 needs root and QUINTARA_ROOT_TESTS=1"
    exit 77
fi

stale_runs() {
    local path pid
    for path in "$1".*; do
        pid=${path##*.}
        [[ $pid =~ ^[0-9]+$ ]] || continue
        [ "$pid" -ne $$ ] && ! kill -0 "$pid" 2>/dev/null && printf '%s\n' "$path"
    done
    return 0
}
