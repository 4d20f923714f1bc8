#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian source package quintara and its binary packages
# quintara and quintara-dbgsym from the committed tree (HEAD: what is not
# committed is not in them), after installing the build dependencies of
# debian/control that are missing (apt-get build-dep, with sudo when not
# root).
#   bash tools/package.sh [OUT]
# In OUT (by default build-deb/ in the checkout) it makes the upstream
# tarball quintara_VERSION.orig.tar.gz, a `git archive` of HEAD without
# debian/ (reproducible: git gives a fixed order, the commit's time for
# every file and owner root, gzip -n no name or time of its own), unpacks
# it with debian/ of HEAD beside into OUT/quintara-VERSION and runs
# dpkg-buildpackage -us -uc there; the .dsc, .debian.tar.xz, .deb,
# .buildinfo and .changes files land in OUT. The script prints the path of
# each .deb. DEB_BUILD_OPTIONS works as usual (nocheck skips the tests,
# parallel=N sets the jobs, by default one per processor); further arguments
# go to dpkg-buildpackage.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-deb}")
shift $(($# > 0 ? 1 : 0))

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

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
source=$out/quintara-$upstream
mkdir -p "$out"
rm -rf "$source"
git archive --format=tar --prefix="quintara-$upstream/" HEAD -- . ':(exclude)debian' |
    gzip -n -9 >"$out/quintara_$upstream.orig.tar.gz"
tar -x -C "$out" -f "$out/quintara_$upstream.orig.tar.gz"
git archive --format=tar HEAD debian | tar -x -C "$source"
(cd "$source" && dpkg-buildpackage -us -uc "$@") >&2
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
for package in quintara quintara-dbgsym; do
    realpath "$out/${package}_${version}_${arch}.deb"
done
