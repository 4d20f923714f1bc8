#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what building, playing and testing Quintara need on Debian.
# Only packages that are missing are installed; sudo is used when not root.
set -euo pipefail

packages=(
    build-essential cmake pkg-config python3
    libsdl2-dev libx11-dev vgabios
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick x11-utils strace
)
if [ "${QUINTARA_SANITIZE:-0}" = 1 ]; then
    packages+=(clang libclang-rt-14-dev)
fi
if [ "${QUINTARA_WEB:-0}" = 1 ]; then
    # The browser edition: Emscripten, GoogleTest's sources for its tests,
    # node to run them, headless Chromium for the page, and brotli for the
    # page's precompressed files.
    packages+=(emscripten googletest nodejs chromium python3-websocket brotli)
fi
if [ "${QUINTARA_PACKAGE:-0}" = 1 ]; then
    # The package's checks; tools/package.sh installs its build dependencies.
    packages+=(dpkg-dev git lintian desktop-file-utils appstream man-db autopkgtest debootstrap)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
