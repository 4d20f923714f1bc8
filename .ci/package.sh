#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CI, as root on a fresh Debian machine: builds the Debian package, checks it
# with lintian, desktop-file-validate, appstreamcli and man, installs it with
# apt-get, plays it as a player with a fresh home under Xvfb, and removes it.
# The player switches the sounds off through the program menu and ends with
# Alt+X: the change lands in ~/.config/quintara/QUINTAR.INI while the
# installed files stay as they were; a second run that changes nothing reads
# that file and writes it back as it was.
set -euo pipefail

# As the player: one run of the installed game.
#   package.sh --play FRAME_HELPER [KEY ...]
if [ "${1:-}" = --play ]; then
    frame=$2
    shift 2
    cd "$HOME"
    SDL_AUDIODRIVER=dummy quintara &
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
package=$(bash tools/package.sh | tail -1)
echo "built $package"

lintian --fail-on error "$package"
extracted=$(mktemp -d)
dpkg-deb -x "$package" "$extracted"
desktop-file-validate "$extracted/usr/share/applications/quintara.desktop"
appstreamcli validate --no-net "$extracted"/usr/share/metainfo/*.metainfo.xml
warnings=$(MANWIDTH=80 man --warnings -l "$extracted/usr/share/man/man6/quintara.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man: $warnings" >&2; exit 1; }
rm -rf "$extracted"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$package"
# Paths that dpkg's path-exclude rules kept out are not on the disk.
state=$(mktemp -d)
dpkg -L quintara | while read -r path; do
    if [ "$path" != /. ] && { [ -e "$path" ] || [ -L "$path" ]; }; then echo "$path"; fi
done >"$state/paths"
while read -r path; do
    if [ -f "$path" ] && [ ! -L "$path" ]; then md5sum "$path"; fi
done <"$state/paths" >"$state/md5sums"
game_dir_before=$(ls -A /usr/lib/games/quintara)

# A player with a fresh home; the helper scripts go where that player can read them.
player=quintara-player
userdel -r "$player" 2>/dev/null || true
useradd --create-home --shell /bin/bash "$player"
home=$(getent passwd "$player" | cut -d: -f6)
scripts=$(mktemp -d)
cp .ci/package.sh tests/host/window_frame.sh "$scripts/"
chmod -R a+rX "$scripts"
play() {
    runuser -u "$player" -- env -i HOME="$home" PATH=/usr/games:/usr/bin:/bin \
        timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" \
        bash "$scripts/package.sh" --play "$scripts/window_frame.sh" "$@"
}
settings=$home/.config/quintara/QUINTAR.INI

# P opens the program menu (first entry lit), S its sounds dialog (JA lit),
# N chooses NEIN and the menu comes back at SOUNDS.
play p 120 48 'srgb(0,0,170)' s 175 90 'srgb(0,0,170)' n 150 62 'srgb(0,0,170)'
[ -f "$settings" ] || { echo "no $settings after the first run" >&2; exit 1; }
line=$(head -1 "$settings" | tr -d '\r')
[ "$line" = SOUNDS=2 ] || { echo "first line of $settings: '$line', expected SOUNDS=2" >&2; exit 1; }
md5sum --check --quiet "$state/md5sums"
[ "$(ls -A /usr/lib/games/quintara)" = "$game_dir_before" ] || { echo "files appeared in the game's folder" >&2; exit 1; }

cp "$settings" "$scripts/after-first-run.ini"
play
cmp "$settings" "$scripts/after-first-run.ini"
md5sum --check --quiet "$state/md5sums"
echo "the settings changed in $settings and were read back; the installed files are unchanged"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quintara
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
