// SPDX-License-Identifier: GPL-2.0-or-later
// 16-colour PCX pictures drawn on the EGA screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "kit/Framebuffer.h"

namespace kit {

// Draws a 16-colour PCX picture with its top left at pixel row y and pixel
// column 8 * x, clipped at the screen's edge. Mode bit 7 takes the picture's
// header palette. A damaged picture draws at most what decodes cleanly.
// Returns false when the data is no 16-colour PCX picture.
bool drawPicture(Framebuffer& fb, int y, int x, std::span<const std::uint8_t> pcx, int mode);
// A picture file larger than this is none of the game's: a full-screen
// picture of 8-bit pixels, every byte run-coded, stays under half of it.
constexpr std::size_t MaxPictureBytes = 1 << 20;

}  // namespace kit
