#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CI for the Windows edition: cross-built by mingw-w64 with its tests, the
# zip made (tools/windows.sh); then under wine the unit suites of kit,
# shell, game, app, player and the Windows host, every scenario against the
# Linux goldens, the real window under Xvfb and the speaker player against
# the Linux one of build/ (tools/check.sh made it); the two programs checked
# for DLLs beside the system's own; then the start-up benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
QUINTARA_WINDOWS_TESTS=1 bash tools/windows.sh
cmake build-windows -DQUINTARA_LINUX_BUILD="$PWD/build" >/dev/null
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

bash bench/windows_bench.sh build-windows build
echo "Windows stage: $SECONDS s"
