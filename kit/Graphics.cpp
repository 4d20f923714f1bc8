// SPDX-License-Identifier: GPL-2.0-or-later
// The plain drawing primitives of the graphics screen: points, lines, boxes
// and the flood fill. Everything clips at the screen's edge.
#include "kit/Graphics.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kit {
namespace {

constexpr int W = Framebuffer::Width;
constexpr int H = Framebuffer::Height;

using Wide = __int128;

std::uint8_t paletteIndex(int colour)
{
    return static_cast<std::uint8_t>(colour & 15);
}

// Fills the clipped rectangle between two corners (in any order), straight
// into the pixel buffer.
void fillClipped(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour)
{
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), W - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), H - 1);
    if (left > right || top > bottom) return;
    auto pixels = fb.pixels();
    for (int y = top; y <= bottom; ++y) {
        std::fill(pixels.begin() + y * W + left, pixels.begin() + y * W + right + 1, paletteIndex(colour));
    }
    fb.touch();
}

}  // namespace

void clearScreen(Framebuffer& fb, int colour)
{
    fillClipped(fb, 0, 0, W - 1, H - 1, colour);
}

void drawPoint(Framebuffer& fb, int x, int y, int colour)
{
    fb.set(x, y, colour);
}

// Steps along the longer axis and takes the pixel nearest the ideal line on
// the other, halves rounded away from the start: Bresenham's line, written
// in closed form so that only the steps on the screen are walked, however
// far off screen the ends lie.
void drawLine(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour)
{
    const std::int64_t dx = std::llabs(std::int64_t{x2} - x1);
    const std::int64_t dy = std::llabs(std::int64_t{y2} - y1);
    const int sx = x2 < x1 ? -1 : 1;
    const int sy = y2 < y1 ? -1 : 1;
    const bool alongX = dx >= dy;
    const std::int64_t major = alongX ? dx : dy;
    const std::int64_t minor = alongX ? dy : dx;
    const std::int64_t majorStart = alongX ? x1 : y1;
    const std::int64_t majorStep = alongX ? sx : sy;
    const std::int64_t majorLimit = (alongX ? W : H) - 1;

    // Steps i at which the major coordinate majorStart + majorStep * i is on screen.
    std::int64_t first = majorStep > 0 ? -majorStart : majorStart - majorLimit;
    std::int64_t last = majorStep > 0 ? majorLimit - majorStart : majorStart;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, major);

    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t along = majorStart + majorStep * i;
        // Ends up to 2^32 apart make the product overflow 64 bits.
        const auto offset = major == 0 ? 0 : static_cast<std::int64_t>((Wide{2} * i * minor + major) / (2 * major));
        const std::int64_t across = (alongX ? y1 : x1) + (alongX ? sy : sx) * offset;
        const std::int64_t x = alongX ? along : across;
        const std::int64_t y = alongX ? across : along;
        if (x >= 0 && x < W && y >= 0 && y < H) fb.set(static_cast<int>(x), static_cast<int>(y), colour);
    }
}

void drawBox(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour)
{
    fillClipped(fb, x1, y1, x2, y1, colour);
    fillClipped(fb, x1, y2, x2, y2, colour);
    fillClipped(fb, x1, y1, x1, y2, colour);
    fillClipped(fb, x2, y1, x2, y2, colour);
}

void fillBox(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour)
{
    fillClipped(fb, x1, y1, x2, y2, colour);
}

// Scanline fill with an explicit stack of seeds. A map of visited pixels,
// not the colour, tells what is done, so a fill in the colour already there
// ends as surely as any other.
void floodFill(Framebuffer& fb, int x, int y, int colour, int border)
{
    if (!Framebuffer::contains(x, y)) return;
    const std::uint8_t wall = paletteIndex(border);
    auto pixels = fb.pixels();
    std::vector<bool> visited(pixels.size(), false);
    const auto open = [&](int px, int py) {
        const std::size_t at = static_cast<std::size_t>(py) * W + px;
        return !visited[at] && pixels[at] != wall;
    };

    std::vector<std::pair<int, int>> seeds{{x, y}};
    bool painted = false;
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        if (!open(sx, sy)) continue;
        int left = sx;
        int right = sx;
        while (left > 0 && open(left - 1, sy)) --left;
        while (right < W - 1 && open(right + 1, sy)) ++right;
        for (int px = left; px <= right; ++px) {
            visited[static_cast<std::size_t>(sy) * W + px] = true;
            pixels[static_cast<std::size_t>(sy) * W + px] = paletteIndex(colour);
        }
        painted = true;
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= H) continue;
            // One seed per run of open pixels next to the span.
            for (int px = left; px <= right; ++px) {
                if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.emplace_back(px, ny);
            }
        }
    }
    if (painted) fb.touch();
}

}  // namespace kit
