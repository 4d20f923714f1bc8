// SPDX-License-Identifier: GPL-2.0-or-later
// Text in the ROM fonts: cell text, pixel text and the title bar.
//
// Colours are palette indices: 128 or more draws by exclusive or with
// (colour mod 16), and 16..127 draw in (colour mod 16).
#pragma once

#include <string_view>

#include "kit/Framebuffer.h"

namespace kit {

// 8 x 14 text from the cell at row, column (both from 1); only glyph pixels are set.
void drawText(Framebuffer& fb, int row, int column, int colour, std::string_view cp437);
// Text from the pixel (x, y), 8 pixels per character. Font 3 is the BIOS
// 8 x 8 font; any other font value draws the 8 x 14 font. glyphHeight rows
// of each glyph are drawn.
void drawPixelText(Framebuffer& fb, int y, int x, int colour, int font, int glyphHeight, std::string_view cp437);
// Row 1 filled with solid blocks in barColour, text centred on it.
void drawTitleBar(Framebuffer& fb, int barColour, int textColour, std::string_view cp437);

}  // namespace kit
