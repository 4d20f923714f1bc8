#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CI for the Windows edition, from a fresh clone too: cross-built by
# mingw-w64 with its tests, the zip made (tools/windows.sh); then under wine
# the unit suites of kit, shell, game, app, player and the Windows host,
# every scenario against the Linux goldens, the programs' resources read
# back, the real window on an Xvfb display of its own and the speaker
# player against the Linux one (of build/ when tools/check.sh made it,
# else built here); the two programs checked for DLLs beside the system's
# own, QUINTAR.EXE's size against the one README.md gives; then the
# start-up benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
QUINTARA_WINDOWS_TESTS=1 bash tools/windows.sh
linux=$PWD/build
if [ ! -x "$linux/QUINTAR" ] || [ ! -x "$linux/QUINTAR!" ]; then
    linux=$PWD/build-windows-linux
    echo "no Linux build in build/: the Linux game and player for the comparisons are built in $linux"
    bash tools/setup-debian.sh
    cmake -S . -B "$linux" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUINTARA_BENCHMARKS=OFF >/dev/null
    cmake --build "$linux" -j"$(nproc)" --target QUINTAR quintar-player
fi
cmake build-windows -DQUINTARA_LINUX_BUILD="$linux" >/dev/null
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
ctest --test-dir build-windows --output-on-failure -j"$(nproc)"

# Statically linked: the programs need no DLL but the system's own.
for program in QUINTAR.EXE 'QUINTAR!.EXE'; do
    dlls=$(x86_64-w64-mingw32-objdump -p "build-windows/$program" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
    for dll in $dlls; do
        case $dll in
            kernel32.dll | user32.dll | gdi32.dll | winmm.dll | msvcrt.dll | advapi32.dll | shell32.dll) ;;
            *) echo "$program needs $dll" >&2; exit 1 ;;
        esac
    done
done
size=$(stat -c %s build-windows/QUINTAR.EXE)
if [ "$size" -gt 1048576 ]; then
    echo "QUINTAR.EXE is $size bytes, more than 1 MB" >&2
    exit 1
fi
# README.md's figure stays true within a tenth.
told=$(sed -n 's/.*QUINTAR\.EXE is about \([0-9]*\) KB.*/\1/p' README.md)
if [ -z "$told" ] || [ $((size * 10)) -lt $((told * 1024 * 9)) ] || [ $((size * 10)) -gt $((told * 1024 * 11)) ]; then
    echo "README.md says QUINTAR.EXE is about ${told:-?} KB; it is $((size / 1024)) KB" >&2
    exit 1
fi

bash bench/windows_bench.sh build-windows "$linux"
echo "Windows stage: $SECONDS s"
