// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics kit's drawing operations on the EGA screen.
//
// Colours are palette indices. For text, a colour of 128 or more draws by
// exclusive or with (colour mod 16), and 16..127 draw in (colour mod 16).
// Points, lines and boxes draw in (colour mod 16).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "kit/Framebuffer.h"

namespace kit {

void clearScreen(Framebuffer& fb, int colour);
void drawPoint(Framebuffer& fb, int x, int y, int colour);
// Both ends included.
void drawLine(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour);
// Outline of the rectangle between two corner pixels (in any order).
void drawBox(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour);
void fillBox(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour);
// Repaints every pixel connected to (x, y) that is not of the border colour.
void floodFill(Framebuffer& fb, int x, int y, int colour, int border);

// 8 x 14 text from the cell at row, column (both from 1); only glyph pixels are set.
void drawText(Framebuffer& fb, int row, int column, int colour, std::string_view cp437);
// Text from the pixel (x, y), 8 pixels per character. Font 3 is the BIOS
// 8 x 8 font; any other font value draws the 8 x 14 font. glyphHeight rows
// of each glyph are drawn.
void drawPixelText(Framebuffer& fb, int y, int x, int colour, int font, int glyphHeight, std::string_view cp437);
// Row 1 filled with solid blocks in barColour, text centred on it.
void drawTitleBar(Framebuffer& fb, int barColour, int textColour, std::string_view cp437);

// Draws a 16-colour PCX picture with its top left at pixel row y and pixel
// column 8 * x, clipped at the screen's edge. Mode bit 7 takes the picture's
// header palette. A damaged picture draws at most what decodes cleanly.
// Returns false when the data is no 16-colour PCX picture.
bool drawPicture(Framebuffer& fb, int y, int x, std::span<const std::uint8_t> pcx, int mode);
// A picture file larger than this is none of the game's: a full-screen
// picture of 8-bit pixels, every byte run-coded, stays under half of it.
constexpr std::size_t MaxPictureBytes = 1 << 20;

}  // namespace kit
