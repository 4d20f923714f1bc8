#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Tries the Debian cross build of the committed tree (HEAD), as root:
# dpkg-buildpackage -a ARCH -Pnocheck -B in a chroot of Debian 12 that has
# ARCH's build dependencies, so the build machine itself is not changed.
#   bash tools/cross-build.sh [ARCH] [FOLDER]
# ARCH is arm64 unless named; FOLDER (build-cross/ in the checkout unless
# named) keeps the chroot between runs: debootstrap makes it once, apt-get
# build-dep -a ARCH fills in what the package needs, and the .deb files
# land in FOLDER. The chroot's /proc is mounted in a mount namespace of the
# run's own, so the machine's mount table never sees it. Exit status 77:
# the chroot or ARCH's packages could not be had (no debootstrap, no mirror).
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-arm64}
folder=$(realpath -m "${2:-build-cross}")
root=$folder/chroot
mirror=http://deb.debian.org/debian
[ "$(id -u)" -eq 0 ] || { echo "the cross build's chroot needs root" >&2; exit 1; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
    if ! command -v debootstrap >/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
            debootstrap >/dev/null 2>&1 || { echo "no debootstrap to make the chroot"; exit 77; }
    fi
    rm -rf "$root"
    mkdir -p "$folder"
    debootstrap --variant=buildd bookworm "$root" "$mirror" >"$folder/debootstrap.log" 2>&1 ||
        { echo "debootstrap could not make a chroot from $mirror (see $folder/debootstrap.log)"; exit 77; }
fi
in_chroot() {
    unshare --mount --propagation private -- sh -c 'mount -t proc proc "$1/proc" && shift && exec chroot "$@"' \
        sh "$root" "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"
}

work=/build/quintara
rm -rf "$root/build"
mkdir -p "$root$work"
git archive --format=tar HEAD | tar -x -C "$root$work"
in_chroot dpkg --add-architecture "$arch"
in_chroot apt-get -o DPkg::Lock::Timeout=900 update -qq
in_chroot sh -c "cd $work && export DEBIAN_FRONTEND=noninteractive &&
    apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends crossbuild-essential-$arch &&
    apt-get -o DPkg::Lock::Timeout=900 build-dep -y -qq --no-install-recommends -a $arch -Pnocheck ./" \
    >"$folder/build-dep.log" 2>&1 ||
    { echo "the build dependencies for $arch could not be installed (see $folder/build-dep.log)"; exit 77; }
in_chroot sh -c "cd $work && DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -a $arch -Pnocheck -B -us -uc" \
    >"$folder/build.log" 2>&1 || { tail -40 "$folder/build.log" >&2; echo "the cross build for $arch failed" >&2; exit 1; }
version=$(dpkg-parsechangelog -S Version)
for package in quintara quintara-dbgsym; do
    cp "$root/build/${package}_${version}_${arch}.deb" "$folder/"
    echo "$folder/${package}_${version}_${arch}.deb"
done
