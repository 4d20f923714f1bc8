// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics kit's drawing primitives on the EGA screen: points, lines,
// boxes and the flood fill. Colours are palette indices; everything draws in
// (colour mod 16).
#pragma once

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

}  // namespace kit
