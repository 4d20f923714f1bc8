// SPDX-License-Identifier: GPL-2.0-or-later
// The CP437 ROM fonts of the VGA BIOS: 256 glyphs each, one byte per glyph row,
// bit 7 the leftmost pixel. Extracted at build time from Debian's vgabios.
#pragma once

#include <cstdint>
#include <span>

namespace kit {

std::span<const std::uint8_t, 256 * 14> font8x14();
std::span<const std::uint8_t, 256 * 8> font8x8();

}  // namespace kit
