// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/Windows.h"

#include <algorithm>
#include <string>

#include "kit/Graphics.h"
#include "kit/Text.h"

namespace kit {
namespace {

// Frame types with a double line: the board (4) and the copyright screen (6).
bool doubleFrame(int type)
{
    return type == 4 || type == 6;
}
// Gap between the two lines of a double frame. The board draws its own
// bevel from 3 pixels inside the frame cells, so the inner line must stay
// outside that.
constexpr int DoubleLineGap = 2;

long long clampTo(long long value, long long low, long long high)
{
    return std::clamp(value, low, high);
}

// The rectangle on screen, or none (x2 < x1) when nothing of it is visible.
WindowRect clipped(long long x1, long long y1, long long x2, long long y2)
{
    if (x2 < 0 || y2 < 0 || x1 >= Framebuffer::Width || y1 >= Framebuffer::Height || x2 < x1 || y2 < y1) {
        return {0, 0, -1, -1};
    }
    return {static_cast<int>(clampTo(x1, 0, Framebuffer::Width - 1)),
            static_cast<int>(clampTo(y1, 0, Framebuffer::Height - 1)),
            static_cast<int>(clampTo(x2, 0, Framebuffer::Width - 1)),
            static_cast<int>(clampTo(y2, 0, Framebuffer::Height - 1))};
}

int clampToInt(long long value)
{
    return static_cast<int>(clampTo(value, -(1 << 20), 1 << 20));
}

}  // namespace

void WindowStack::open(int row, int column, int lines, int width, int type, std::string_view title)
{
    const long long x1 = CellWidth * (column - 1LL);
    const long long y1 = CellHeight * (row - 1LL);
    const long long x2 = CellWidth * (static_cast<long long>(column) + width + 1) - 1;
    const long long y2 = CellHeight * (static_cast<long long>(row) + lines + 1) - 1;
    const int shadow = shadow_.on ? std::clamp(shadow_.size, 0, Framebuffer::Width) : 0;

    Saved saved{clipped(x1, y1, x2 + shadow, y2 + shadow), {}};
    const WindowRect& r = saved.rect;
    const auto pixels = fb_.pixels();
    for (int y = r.y1; y <= r.y2; ++y) {
        const auto rowStart = pixels.begin() + y * Framebuffer::Width;
        saved.pixels.insert(saved.pixels.end(), rowStart + r.x1, rowStart + r.x2 + 1);
    }
    saved_.push_back(std::move(saved));

    // Corners far off screen are brought near it, where drawing still clips
    // the same way but no arithmetic overflows.
    const int left = clampToInt(x1), top = clampToInt(y1), right = clampToInt(x2), bottom = clampToInt(y2);
    if (right < left || bottom < top) return;
    fillBox(fb_, left, top, right, bottom, style_.interior);
    drawBox(fb_, left, top, right, bottom, style_.frame);
    if (doubleFrame(type)) {
        drawBox(fb_, left + DoubleLineGap, top + DoubleLineGap, right - DoubleLineGap, bottom - DoubleLineGap,
                style_.frame);
    }

    if (!title.empty() && width > 0) {
        const auto length = static_cast<int>(std::min<long long>(static_cast<long long>(title.size()), width));
        const int titleColumn = clampToInt(column + 1LL + (width - length) / 2);
        const int titleLeft = CellWidth * (titleColumn - 1);
        fillBox(fb_, titleLeft, top, titleLeft + CellWidth * length - 1, top + CellHeight - 1, style_.titleBackground);
        drawText(fb_, row, titleColumn, style_.titleText, title.substr(0, static_cast<std::size_t>(length)));
    }

    if (shadow > 0) {
        fillBox(fb_, right + 1, top + shadow, right + shadow, bottom + shadow, shadow_.colour);
        fillBox(fb_, left + shadow, bottom + 1, right + shadow, bottom + shadow, shadow_.colour);
    }
}

void WindowStack::close(int n)
{
    int count = n <= 0 ? depth() : std::min(n, depth());
    if (count == 0) return;
    const auto pixels = fb_.pixels();
    for (; count > 0; --count) {
        const Saved& saved = saved_.back();
        const WindowRect& r = saved.rect;
        auto from = saved.pixels.begin();
        const int rowLength = r.x2 - r.x1 + 1;
        for (int y = r.y1; y <= r.y2; ++y, from += rowLength) {
            std::copy(from, from + rowLength, pixels.begin() + y * Framebuffer::Width + r.x1);
        }
        saved_.pop_back();
    }
    fb_.touch();
}

}  // namespace kit
