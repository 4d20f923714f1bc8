// SPDX-License-Identifier: GPL-2.0-or-later
// The frame in a window of any size: the 640 x 350 frame shown at 4:3, as
// large as fits, centred between black bars, and the window's points back
// as pixels of the frame. Every window host shares this arithmetic.
#pragma once

namespace host {

// The 350 lines fill the height of a 4:3 monitor, as on an EGA screen: a
// picture 640 wide is 480 high.
constexpr int ShownHeight = 480;

// A rectangle of the window, in its pixels.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// A pixel of the frame.
struct FramePoint {
    int x = 0, y = 0;
    friend bool operator==(const FramePoint&, const FramePoint&) = default;
};

// Where the picture lies in a window of this size; at least one pixel.
WindowRect pictureRect(int windowWidth, int windowHeight);

// A point of the window as a pixel of the frame; points on the bars count
// as the nearest edge of the picture.
FramePoint framePointFromWindow(int x, int y, WindowRect picture);

}  // namespace host
