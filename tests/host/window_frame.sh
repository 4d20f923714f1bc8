# SPDX-License-Identifier: GPL-2.0-or-later
# Shared by the scripts that drive the game's real window under Xvfb; sourced
# after `eval "$(xdotool getwindowgeometry --shell "$window")"` has set X, Y,
# WIDTH and HEIGHT.

# A frame pixel (x, y) of 640 x 350 lies at this point of the screen.
at() { echo $((X + ($1 * 2 + 1) * WIDTH / 1280)) $((Y + ($2 * 2 + 1) * HEIGHT / 700)); }

# The colour of frame pixel (x, y) in the screenshot shot.png.
colour() {
    local sx sy
    read -r sx sy < <(at "$1" "$2")
    convert shot.png -format "%[pixel:p{$sx,$sy}]" info:
}

# Takes screenshots until frame pixel (x, y) shows the colour; keys wait in
# the queue until the game reads them, so a slow machine gets up to 10 s.
wait_for_colour() {
    for _ in $(seq 20); do
        sleep 0.5
        import -window root shot.png
        [ "$(colour "$1" "$2")" = "$3" ] && return 0
    done
    return 1
}
