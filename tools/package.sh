#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian packages quintara and quintara-dbgsym from this checkout
# with dpkg-buildpackage -us -uc -b, after installing the build dependencies
# of debian/control that are missing (apt-get build-dep, with sudo when not
# root). As dpkg-buildpackage does, the .deb, .buildinfo and .changes files
# land in the folder above the checkout; the script prints the path of each
# .deb. DEB_BUILD_OPTIONS works as usual (nocheck skips the tests,
# parallel=N sets the jobs, by default one per processor); further arguments
# go to dpkg-buildpackage.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if ! command -v dpkg-checkbuilddeps >/dev/null; then
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends dpkg-dev
fi
if ! dpkg-checkbuilddeps 2>/dev/null; then
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 build-dep -y -qq --no-install-recommends ./
fi

dpkg-buildpackage -us -uc -b "$@" >&2
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
for package in quintara quintara-dbgsym; do
    realpath "../${package}_${version}_${arch}.deb"
done
