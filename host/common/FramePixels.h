// SPDX-License-Identifier: GPL-2.0-or-later
// The frame as a row of 32-bit pixels in a host's own pixel format, with
// the mouse driver's arrow drawn over it as the driver drew it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "kit/Display.h"
#include "kit/Framebuffer.h"

namespace host {

// Row y of frame: palette index i becomes colours[i]; where the arrow lies
// its edge becomes arrowColours[0] and its inside arrowColours[1].
void framePixelsRow(const kit::Framebuffer& frame, kit::Pointer pointer, int y,
                    const std::array<std::uint32_t, 16>& colours, const std::array<std::uint32_t, 2>& arrowColours,
                    std::span<std::uint32_t> row);

}  // namespace host
