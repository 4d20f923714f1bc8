#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Windows edition on Debian: QUINTAR.EXE and QUINTAR!.EXE
# cross-built by mingw-w64 into build-windows/, and
# quintara-VERSION-windows-x64.zip in the top folder: the two programs, the
# delivered settings file, the pictures and sounds, README.txt and
# LICENSE.txt, both with Windows' own line ends.
# Installs what is missing first (apt-get, with sudo when not root).
#   bash tools/windows.sh
# QUINTARA_WINDOWS_TESTS=1 builds the tests as well (GoogleTest from
# Debian's sources), to be run under wine; QUINTARA_WERROR=ON makes every
# compiler warning an error.
set -euo pipefail
cd "$(dirname "$0")/.."

# wine runs the font extractor during the build, and the tests.
packages=(cmake python3 vgabios g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 zip)
if [ "${QUINTARA_WINDOWS_TESTS:-0}" = 1 ]; then
    packages+=(googletest xvfb xauth xdotool imagemagick x11-utils)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
        --no-install-recommends "${missing[@]}"
fi

build=build-windows
tests=OFF
[ "${QUINTARA_WINDOWS_TESTS:-0}" = 1 ] && tests=ON
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING="$tests" -DQUINTARA_WERROR="${QUINTARA_WERROR:-OFF}" >/dev/null
# The build folder's own wine prefix, made once; wine asks to fetch its
# .NET and HTML engines unless they are switched off.
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
cmake --build "$build" -j"$(nproc)"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=quintara-$version-windows-x64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
cp "$build/QUINTAR.EXE" "$build/QUINTAR!.EXE" data/QUINTAR.INI data/QUINTAR.00? data/QUINTAR.E0? data/QUINTAR.[A-Z][A-Z][1-3] "$stage/$name/"
# Windows' own line ends, for Notepad of every age, and a name that it opens.
sed 's/$/\r/' host/windows/README.txt > "$stage/$name/README.txt"
sed 's/$/\r/' LICENSE > "$stage/$name/LICENSE.txt"
rm -f "$name.zip"
(cd "$stage" && zip -q -X -r "$OLDPWD/$name.zip" "$name")
echo "$name.zip: $(du -k "$name.zip" | cut -f1) KB; QUINTAR.EXE $(stat -c %s "$build/QUINTAR.EXE") bytes"
