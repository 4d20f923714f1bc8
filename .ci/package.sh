#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CI, as root on a fresh Debian machine: the Debian package.
#  - the source package (3.0 (quilt), its upstream tarball a `git archive`
#    of HEAD) and the binary packages built by tools/package.sh with the
#    tests from a fresh clone in a folder on the disk, and again without
#    the tests from a clone on a tmpfs: both give the same upstream
#    tarball, .deb and -dbgsym byte for byte; the root build with its tests
#    leaves /etc/passwd, /etc/group and the mount table as they were;
#  - checked with lintian (errors and warnings fail; the overrides in
#    debian/ say why each report is false), desktop-file-validate,
#    appstreamcli (validate, and compose: the icon sizes a software centre
#    keeps) and man; no example.org or example.com in a shipped file but
#    the Maintainer field; the changelog's upstream version is the
#    project's;
#  - installed with apt-get and played under Xvfb: by root, whose settings
#    land in root's own file while `dpkg --verify` stays silent; by a player
#    with a fresh home, twice, the second run reading back the first's
#    settings; and by that player from a copy in a folder of the player's
#    own, which keeps its settings beside itself;
#  - removed without a trace;
#  - its autopkgtest run (autopkgtest -- null) on the source package, then
#    removed again;
#  - cross-built for arm64 in a chroot (tools/cross-build.sh), or a note
#    saying why not.
# Each run switches the sounds off through the program menu and ends with
# Alt+X.
set -euo pipefail

# One run of the game under Xvfb, by whoever calls it.
#   package.sh --play PROGRAM FRAME_HELPER [KEY X Y COLOUR ...]
if [ "${1:-}" = --play ]; then
    program=$2
    frame=$3
    shift 3
    cd "$HOME"
    SDL_AUDIODRIVER=dummy "$program" &
    game=$!
    window=$(timeout 30 xdotool search --sync --name '^Quintara$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    source "$frame"
    xdotool windowfocus --sync "$window"
    # Each key with the frame pixel and colour that show it was taken.
    while [ $# -gt 0 ]; do
        xdotool key "$1"
        wait_for_colour "$2" "$3" "$4" || { echo "no $4 at $2,$3 after the key $1" >&2; exit 1; }
        shift 4
    done
    xdotool key alt+x
    wait "$game"
    exit
fi

cd "$(dirname "$0")/.."
QUINTARA_PACKAGE=1 bash tools/setup-debian.sh
# QUINTARA_WERROR=ON: every compiler warning under Debian's flags is an
# error, in both builds alike.
if [ "${QUINTARA_WERROR:-OFF}" = ON ]; then export DEB_CXXFLAGS_APPEND=-Werror; fi
fail() { echo "$*" >&2; exit 1; }
started=$SECONDS

version=$(sed -n 's/^project(Quintara VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
debian_version=$(dpkg-parsechangelog -S Version)
[ "${debian_version%-*}" = "$version" ] ||
    fail "debian/changelog's upstream version ${debian_version%-*} is not the project's $version"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)

# What a root build must leave as it was.
machine_state() { cat /etc/passwd /etc/group; sort /proc/self/mounts; }
machine_before=$(machine_state)

# The first build: a fresh clone in a folder on the disk, with the tests.
work=$PWD/build-package
rm -rf "$work"
mkdir -p "$work/disk"
git clone -q "$PWD" "$work/disk/quintara"
DEB_BUILD_OPTIONS=terse bash "$work/disk/quintara/tools/package.sh" "$work/disk" >/dev/null 2>"$work/disk/build.log" ||
    { tail -50 "$work/disk/build.log" >&2; fail "dpkg-buildpackage failed in $work/disk"; }
for package in quintara quintara-dbgsym; do
    [ -f "$work/disk/${package}_${debian_version}_${arch}.deb" ] || fail "no ${package}_${debian_version}_${arch}.deb"
done
[ "$(machine_state)" = "$machine_before" ] ||
    fail "the root build changed the machine: $(diff <(echo "$machine_before") <(machine_state))"
echo "built quintara and quintara-dbgsym $debian_version in $((SECONDS - started)) s; users, groups and mounts unchanged"

# The second: a clone on a tmpfs, without the tests.
tmpfs=$work/tmpfs
mkdir -p "$tmpfs"
if ! mount -t tmpfs -o size=512m quintara-build "$tmpfs" 2>/dev/null; then
    rmdir "$tmpfs"
    tmpfs=$(mktemp -d -p /dev/shm)
fi
trap 'mountpoint -q "$work/tmpfs" && umount "$work/tmpfs"; rm -rf "$tmpfs"' EXIT
[ "$(stat -f -c %T "$tmpfs")" = tmpfs ] || fail "$tmpfs is no tmpfs"
[ "$(stat -f -c %T "$work/disk")" != tmpfs ] || fail "$work/disk is a tmpfs too"
# The same commit as the first, whatever has been committed meanwhile.
git clone -q "$work/disk/quintara" "$tmpfs/quintara"
DEB_BUILD_OPTIONS="terse nocheck" bash "$tmpfs/quintara/tools/package.sh" "$tmpfs" >/dev/null 2>"$tmpfs/build.log" ||
    { tail -50 "$tmpfs/build.log" >&2; fail "dpkg-buildpackage failed in $tmpfs"; }
for file in "quintara_$version.orig.tar.gz" "quintara_${debian_version}_${arch}.deb" \
    "quintara-dbgsym_${debian_version}_${arch}.deb"; do
    cmp "$work/disk/$file" "$tmpfs/$file" || fail "$file differs between $(stat -f -c %T "$work/disk") and tmpfs"
done
echo "the clone on $(stat -f -c %T "$work/disk") and the one on tmpfs gave the same upstream tarball and packages"

# Lintian on both builds: the binary packages and the source package.
lintian --display-info --display-experimental --pedantic --fail-on error,warning \
    "$work/disk/quintara_${debian_version}_${arch}.changes" "$tmpfs/quintara_${debian_version}.dsc"
package=$work/disk/quintara_${debian_version}_${arch}.deb
extracted=$(mktemp -d)
dpkg-deb -x "$package" "$extracted"
dpkg-deb -x "$work/disk/quintara-dbgsym_${debian_version}_${arch}.deb" "$extracted"
desktop-file-validate "$extracted/usr/share/applications/quintara.desktop"
appstreamcli validate --pedantic --no-net "$extracted"/usr/share/metainfo/*.metainfo.xml
# A software centre gets what appstreamcli compose keeps of the icons: every
# size it serves, at both scales.
appstreamcli compose --no-net --origin=quintara --result-root="$extracted.compose" "$extracted" \
    >"$work/compose.log" 2>&1 || { cat "$work/compose.log" >&2; fail "appstreamcli compose failed"; }
kept=$(cd "$extracted.compose/usr/share/swcatalog/icons/quintara" && echo *)
[ "$kept" = "128x128 128x128@2 48x48 64x64 64x64@2" ] || fail "appstreamcli compose kept the icons $kept"
rm -rf "$extracted.compose"
echo "appstreamcli compose keeps the icons $kept"
warnings=$(MANWIDTH=80 man --warnings -l "$extracted/usr/share/man/man6/quintara.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man: $warnings"
# Placeholders are no facts: no example address in a file or control field
# of the packages, compressed or not, but the Maintainer field.
dpkg-deb -e "$package" "$extracted/DEBIAN"
placeholders=$(find "$extracted" -type f -exec zgrep -l -E 'example\.(org|com)' {} + | sed "s|^$extracted||" || true)
[ -z "$placeholders" ] || [ "$placeholders" = /DEBIAN/control ] || fail "example addresses in $placeholders"
grep -E 'example\.(org|com)' "$extracted/DEBIAN/control" | grep -qv '^Maintainer:' &&
    fail "an example address in a control field"
rm -rf "$extracted"

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$package"
# Paths that dpkg's path-exclude rules kept out are not on the disk.
state=$(mktemp -d)
dpkg -L quintara | while read -r path; do
    if [ "$path" != /. ] && { [ -e "$path" ] || [ -L "$path" ]; }; then echo "$path"; fi
done >"$state/paths"
while read -r path; do
    if [ -f "$path" ] && [ ! -L "$path" ]; then md5sum "$path"; fi
done <"$state/paths" >"$state/md5sums"
game_dir_before=$(ls -A /usr/lib/games/quintara)
unchanged() {  # the installed files as the package made them
    md5sum --check --quiet "$state/md5sums"
    [ "$(ls -A /usr/lib/games/quintara)" = "$game_dir_before" ] || fail "files appeared in the game's folder"
    [ -z "$(dpkg --verify quintara)" ] || fail "dpkg --verify quintara: $(dpkg --verify quintara)"
}

# A player with a fresh home; the helper scripts go where that player can read them.
player=quintara-player
userdel -r "$player" 2>/dev/null || true
useradd --create-home --shell /bin/bash "$player"
home=$(getent passwd "$player" | cut -d: -f6)
scripts=$(mktemp -d)
cp .ci/package.sh tests/host/window_frame.sh tests/support/free_display.sh "$scripts/"
chmod -R a+rX "$scripts"
# play USER HOME PROGRAM [KEY X Y COLOUR ...]
play() {
    local user=$1 user_home=$2 program=$3
    shift 3
    runuser -u "$user" -- env -i HOME="$user_home" PATH=/usr/games:/usr/bin:/bin \
        timeout 120 bash "$scripts/free_display.sh" -screen 0 1280x1024x24 -- \
        bash "$scripts/package.sh" --play "$program" "$scripts/window_frame.sh" "$@"
}
# P opens the program menu (first entry lit), S its sounds dialog (JA lit),
# N chooses NEIN and the menu comes back at SOUNDS.
sounds_off=(p 120 48 'srgb(0,0,170)' s 175 90 'srgb(0,0,170)' n 150 62 'srgb(0,0,170)')
sounds_are_off() {  # sounds_are_off FILE
    [ -f "$1" ] || fail "no $1"
    local line
    line=$(head -1 "$1" | tr -d '\r')
    [ "$line" = SOUNDS=2 ] || fail "first line of $1: '$line', expected SOUNDS=2"
}

# Root may write the package's folder, yet keeps its settings in its own
# home (a fresh one, so the machine's own stays untouched).
root_home=$(mktemp -d)
play root "$root_home" quintara "${sounds_off[@]}"
sounds_are_off "$root_home/.config/quintara/QUINTAR.INI"
unchanged
rm -rf "$root_home"
echo "root's settings went to root's own file; dpkg --verify quintara reports nothing"

settings=$home/.config/quintara/QUINTAR.INI
play "$player" "$home" quintara "${sounds_off[@]}"
sounds_are_off "$settings"
unchanged
cp "$settings" "$scripts/after-first-run.ini"
play "$player" "$home" quintara
cmp "$settings" "$scripts/after-first-run.ini"
unchanged
echo "the settings changed in $settings and were read back; the installed files are unchanged"

# A copy in a folder of the player's own keeps its settings beside itself.
runuser -u "$player" -- cp -r /usr/lib/games/quintara "$home/Quintara"
play "$player" "$home" "$home/Quintara/QUINTAR" "${sounds_off[@]}"
sounds_are_off "$home/Quintara/QUINTAR.INI"
cmp "$settings" "$scripts/after-first-run.ini"
echo "a copy in $home/Quintara kept its settings beside itself"

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 remove -y -qq quintara
left=()
while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        # A folder stays when another package has files in it.
        [ -e "$path" ] && ! dpkg -S "$path" >/dev/null 2>&1 && left+=("$path")
    elif [ -e "$path" ] || [ -L "$path" ]; then
        left+=("$path")
    fi
done <"$state/paths"
[ ${#left[@]} -eq 0 ] || { printf 'left behind: %s\n' "${left[@]}" >&2; exit 1; }
userdel -r "$player" 2>/dev/null # it never had a mail spool
rm -rf "$scripts" "$state"
echo "removed without a trace"

# The autopkgtest on the source package and the packages just built, on
# this machine (null); it leaves the package installed, which goes again.
autopkgtest "$work/disk/quintara_${debian_version}.dsc" "$package" -- null >"$work/autopkgtest.log" 2>&1 ||
    { tail -40 "$work/autopkgtest.log" >&2; fail "autopkgtest failed"; }
DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 remove -y -qq quintara
echo "autopkgtest: $(grep -E '^play +' "$work/autopkgtest.log" | tail -1 | tr -s ' ')"

# The cross build, in a chroot of its own.
status=0
cross=$(bash tools/cross-build.sh arm64 "$work/cross") || status=$?
case $status in
    0) echo "cross-built for arm64: $(echo "$cross" | xargs -n1 basename | tr '\n' ' ')" ;;
    77) echo "note: no cross build for arm64 on this machine: $cross" ;;
    *) fail "the cross build for arm64 failed" ;;
esac
echo "the package stage took $((SECONDS - started)) s"
