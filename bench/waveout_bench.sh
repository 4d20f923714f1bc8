#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Whether the Windows speaker player keeps its waveOut device fed on a busy
# machine: QUINTAR!.EXE under wine plays a three-second tone into a sound
# server of the run's own (PulseAudio with a null sink, which wine's waveOut
# reaches), recorded from the sink's monitor, while LOAD busy loops share
# the one processor the player runs on. A stretch of 1 ms or more of
# silence inside the tone is a dropout, heard as a crackle. Not a test: it
# prints the dropouts and the silence they add up to, for each load.
#   bench/waveout_bench.sh [WINDOWS_BUILD] [LOAD...]     (loads 0 2 4 by default)
# Needs pulseaudio and pulseaudio-utils (parec).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
windows=$(cd "${1:-$here/../build-windows}" && pwd)
shift $(($# > 0 ? 1 : 0))
loads=("$@")
[ ${#loads[@]} -gt 0 ] || loads=(0 2 4)
for tool in pulseaudio parec wine taskset; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install pulseaudio pulseaudio-utils)" >&2; exit 1; }
done
work=$(mktemp -d)
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run HOME=$work WINEPREFIX=$windows/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no -L module-native-protocol-unix \
    -L "module-null-sink sink_name=bench rate=48000" >"$work/pulse.log" 2>&1 &
server=$!
hogs=()
cleanup() {
    for hog in "${hogs[@]}"; do kill "$hog" 2>/dev/null || true; done
    kill "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -S "$work/run/pulse/native" ] && break; sleep 0.05; done
export PULSE_SERVER=unix:$work/run/pulse/native
# The player's processor: the last one, which the busy loops share with it.
cpu=$(($(nproc) - 1))
python3 - "$work/tone.wav" <<'PY'
import struct, sys
rate, seconds = 11025, 3
samples = bytes(192 if (i * 1000 // rate) % 2 else 64 for i in range(rate * seconds))
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, rate, rate, 1, 8) + b"data" + struct.pack("<I", len(samples)) + samples)
PY
for load in "${loads[@]}"; do
    parec -d bench.monitor --format=s16le --rate=48000 --channels=1 --latency-msec=10 >"$work/heard.raw" &
    recorder=$!
    sleep 0.5
    hogs=()
    for _ in $(seq "$load"); do
        taskset -c "$cpu" sh -c 'while :; do :; done' &
        hogs+=($!)
    done
    taskset -c "$cpu" wine "$windows/QUINTAR!.EXE" "$work/tone.wav"
    for hog in "${hogs[@]}"; do kill "$hog"; done
    hogs=()
    sleep 0.5
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
    python3 - "$work/heard.raw" "$load" <<'PY'
import struct, sys
raw = open(sys.argv[1], "rb").read()
samples = struct.unpack("<%dh" % (len(raw) // 2), raw[:len(raw) // 2 * 2])
sounding = [i for i, v in enumerate(samples) if v]
if not sounding:
    sys.exit("load %s: nothing was heard" % sys.argv[2])
gaps, run = [], 0
for v in samples[sounding[0]:sounding[-1] + 1]:
    if v == 0:
        run += 1
    else:
        if run >= 48:
            gaps.append(run)
        run = 0
print("%s busy loops beside the player: %d dropouts, %.1f ms of silence in %.2f s heard"
      % (sys.argv[2], len(gaps), sum(gaps) / 48, (sounding[-1] - sounding[0] + 1) / 48000))
PY
done
