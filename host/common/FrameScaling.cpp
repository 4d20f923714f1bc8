// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/FrameScaling.h"

#include <algorithm>

#include "kit/Framebuffer.h"

namespace host {
namespace {

// Fits the frame into a window and maps window points back through the same rectangle, all in
// whole numbers.
constexpr int FrameWidth = kit::Framebuffer::Width;
constexpr int FrameHeight = kit::Framebuffer::Height;

}  // namespace

WindowRect pictureRect(int windowWidth, int windowHeight)
{
    // Compares the two aspect ratios without dividing: 1000 x 480 gives 480000 > 307200, so the
    // picture is 640 wide and starts at x 180.
    const bool barsAtTheSides = windowWidth * ShownHeight > windowHeight * FrameWidth;
    const int width = barsAtTheSides ? windowHeight * FrameWidth / ShownHeight : windowWidth;
    const int height = barsAtTheSides ? windowHeight : windowWidth * ShownHeight / FrameWidth;
    // At least 1 each way, because framePointFromWindow divides by both.
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, std::max(width, 1), std::max(height, 1)};
}

FramePoint framePointFromWindow(int x, int y, WindowRect picture)
{
    const int frameX = (x - picture.x) * FrameWidth / picture.width;
    const int frameY = (y - picture.y) * FrameHeight / picture.height;
    return {std::clamp(frameX, 0, FrameWidth - 1), std::clamp(frameY, 0, FrameHeight - 1)};
}

}  // namespace host
