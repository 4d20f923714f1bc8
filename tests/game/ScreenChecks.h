// SPDX-License-Identifier: GPL-2.0-or-later
// Pixel checks of texts and areas on the EGA screen, against the ROM fonts.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "kit/Fonts.h"
#include "kit/Framebuffer.h"

namespace game::testing {

// The board's glyphs in code page 437: a peg is ◄ digit ►, a mark ◄►.
inline std::string peg(int colourNumber)
{
    return {'\x11', static_cast<char>('0' + colourNumber), '\x10'};
}
inline constexpr std::string_view markGlyph = "\x11\x10";

// Compares a text against the font: glyph pixels in ink, the others in paper.
// Only the top `rows` pixel lines of each glyph are looked at, so that a
// separator on a row's last pixel line can be left out.
inline ::testing::AssertionResult showsGlyphs(const kit::Framebuffer& fb, int x, int y, std::string_view text, int ink,
                                              int paper, bool smallFont, int rows)
{
    const int height = smallFont ? 8 : 14;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        for (int line = 0; line < rows; ++line) {
            const std::uint8_t bits = smallFont ? kit::font8x8()[code * 8u + static_cast<unsigned>(line)]
                                                : kit::font8x14()[code * 14u + static_cast<unsigned>(line)];
            for (int bit = 0; bit < 8; ++bit) {
                const int px = x + 8 * static_cast<int>(i) + bit;
                const int expected = (bits & (0x80 >> bit)) ? ink : paper;
                if (fb.at(px, y + line) != expected) {
                    return ::testing::AssertionFailure()
                           << "character " << i << " of \"" << text << "\" (of " << height << " lines): pixel (" << px
                           << ", " << y + line << ") is " << int(fb.at(px, y + line)) << ", expected " << expected;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult showsText(const kit::Framebuffer& fb, int row, int column, std::string_view text,
                                            int ink, int paper = 7, int rows = 14)
{
    return showsGlyphs(fb, 8 * (column - 1), 14 * (row - 1), text, ink, paper, false, rows);
}

// Every pixel of the rectangle in one colour.
inline ::testing::AssertionResult filled(const kit::Framebuffer& fb, int x1, int y1, int x2, int y2, int colour)
{
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (fb.at(x, y) != colour) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(fb.at(x, y)) << ", expected " << colour;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The pixels that differ between two screens, as the smallest rectangle holding them.
struct Changes {
    int count = 0;
    int x1 = 640, y1 = 350, x2 = -1, y2 = -1;
};
inline Changes changesBetween(const kit::Framebuffer& before, const kit::Framebuffer& after)
{
    Changes changes;
    for (int y = 0; y < kit::Framebuffer::Height; ++y) {
        for (int x = 0; x < kit::Framebuffer::Width; ++x) {
            if (before.at(x, y) == after.at(x, y)) continue;
            ++changes.count;
            changes.x1 = std::min(changes.x1, x);
            changes.y1 = std::min(changes.y1, y);
            changes.x2 = std::max(changes.x2, x);
            changes.y2 = std::max(changes.y2, y);
        }
    }
    return changes;
}

}  // namespace game::testing
