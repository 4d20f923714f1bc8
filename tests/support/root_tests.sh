# SPDX-License-Identifier: GPL-2.0-or-later
# For the test scripts that change the machine as root (files of other
# users, a mounted tmpfs): sourced, it ends the script with status 77
# (skipped) unless root asked for them with QUINTARA_ROOT_TESTS=1, as CI's
# own test stages do and a package build's test run never does.
#   source tests/support/root_tests.sh WHAT
# Each run names what it leaves on the machine after its process id, so a
# later run can clear away what a killed one left: stale_runs PREFIX lists
# the paths PREFIX.PID whose process is gone. The other users are ids of no
# account (free_id), so the machine's users and groups stay as they are.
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

free_id() {  # free_id FROM: the first user and group id from FROM up that no one has
    local id=$1
    while getent passwd "$id" >/dev/null || getent group "$id" >/dev/null; do id=$((id + 1)); done
    echo "$id"
}

shared_folder() {  # shared_folder PATH MODE GROUP: a folder the group shares, 2775 or sticky 1777
    mkdir "$1"
    chgrp "$3" "$1"
    chmod "$2" "$1"
}
