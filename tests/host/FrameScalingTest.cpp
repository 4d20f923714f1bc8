// SPDX-License-Identifier: GPL-2.0-or-later
// The frame in a window of any size, and the window's points on the frame.
#include <gtest/gtest.h>

#include "host/common/FrameScaling.h"

namespace {

using host::FramePoint;
using host::WindowRect;

TEST(WindowPicture, FillsTheWindowAt4To3BetweenBlackBars)
{
    struct RectCase {
        int width, height;
        WindowRect picture;
    };
    // The picture is the largest 4:3 rectangle that fits, centred. For 1920x1080 the height
    // decides: 1080 * 4 / 3 = 1440 wide, and (1920 - 1440) / 2 = 240 for each bar. A window
    // without size still gets a picture of one pixel.
    const RectCase cases[] = {
        {1280, 960, {0, 0, 1280, 960}},
        {640, 480, {0, 0, 640, 480}},
        {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
        {1000, 1000, {0, 125, 1000, 750}},   // bars above and below
        {0, 0, {0, 0, 1, 1}},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(host::pictureRect(c.width, c.height), c.picture) << c.width << "x" << c.height;
}

TEST(WindowPicture, WindowPointsBecomeFramePixelsClampedOntoTheFrame)
{
    struct PointCase {
        WindowRect picture;
        int x, y;
        FramePoint frame;
    };
    const WindowRect doubled{0, 0, 1280, 960};
    const WindowRect wide{240, 0, 1440, 1080};
    // Points are scaled to the 640x350 frame and rounded down: in doubled, y 959 gives 959 * 350 /
    // 960 = 349.6, so 349. In wide the bar is taken off first: x 960 gives (960 - 240) * 640 /
    // 1440 = 320. Points on the bars or outside the window land on the nearest edge.
    const PointCase cases[] = {
        {doubled, 0, 0, {0, 0}},     {doubled, 1279, 959, {639, 349}}, {doubled, 640, 480, {320, 175}},
        {doubled, 3, 3, {1, 1}},     {wide, 240, 0, {0, 0}},           {wide, 100, 540, {0, 175}},
        {wide, 1800, -20, {639, 0}}, {wide, 1679, 1079, {639, 349}},   {wide, 960, 1200, {320, 349}},
    };
    for (const PointCase& c : cases) {
        const FramePoint point = host::framePointFromWindow(c.x, c.y, c.picture);
        EXPECT_EQ(point, c.frame) << c.x << "," << c.y << " gave " << point.x << "," << point.y;
    }
}

}  // namespace
