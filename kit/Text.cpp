// SPDX-License-Identifier: GPL-2.0-or-later
// Text in the ROM fonts: cell text, pixel text and the title bar.
#include "kit/Text.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "kit/Fonts.h"

namespace kit {
namespace {

constexpr int Columns = Framebuffer::Width / CellWidth;
constexpr unsigned char FullBlock = 219;

// Sets the glyph's pixels only; colours of 128 and more flip them by
// exclusive or, so that the same call again restores what was there.
void drawGlyph(Framebuffer& fb, int x, int y, std::span<const std::uint8_t> rows, int colour)
{
    const bool exclusiveOr = colour >= 128;
    const int index = colour & 15;
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int bit = 0; bit < CellWidth; ++bit) {
            if ((rows[row] & (0x80 >> bit)) == 0) continue;
            const int px = x + bit;
            const int py = y + row;
            fb.set(px, py, exclusiveOr ? fb.at(px, py) ^ index : index);
        }
    }
}

// Text from pixel (x, y), the first `height` rows of each glyph of a font
// whose glyphs are `glyphRows` bytes apart.
void drawString(Framebuffer& fb, long long x, long long y, int colour, std::span<const std::uint8_t> font,
                int glyphRows, int height, std::string_view cp437)
{
    height = std::min(height, glyphRows);
    if (height <= 0 || y >= Framebuffer::Height || y + height <= 0) return;
    for (unsigned char c : cp437) {
        if (x >= Framebuffer::Width) return;
        if (x > -CellWidth) {
            drawGlyph(fb, static_cast<int>(x), static_cast<int>(y), font.subspan(std::size_t{c} * glyphRows, height),
                      colour);
        }
        x += CellWidth;
    }
}

}  // namespace

void drawText(Framebuffer& fb, int row, int column, int colour, std::string_view cp437)
{
    drawString(fb, CellWidth * (static_cast<long long>(column) - 1), CellHeight * (static_cast<long long>(row) - 1),
               colour, font8x14(), CellHeight, CellHeight, cp437);
}

void drawPixelText(Framebuffer& fb, int y, int x, int colour, int font, int glyphHeight, std::string_view cp437)
{
    if (font == 3) {
        drawString(fb, x, y, colour, font8x8(), 8, glyphHeight, cp437);
    } else {
        drawString(fb, x, y, colour, font8x14(), CellHeight, glyphHeight, cp437);
    }
}

void drawTitleBar(Framebuffer& fb, int barColour, int textColour, std::string_view cp437)
{
    drawText(fb, 1, 1, barColour, std::string(Columns, static_cast<char>(FullBlock)));
    const int length = static_cast<int>(std::min<std::size_t>(cp437.size(), Columns));
    drawText(fb, 1, (Columns - length) / 2 + 1, textColour, cp437);
}

}  // namespace kit
