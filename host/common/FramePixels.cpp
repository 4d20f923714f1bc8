// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/FramePixels.h"

#include <string_view>

namespace host {
namespace {

// The mouse driver's arrow: '#' edge, '.' inside, hot spot at the tip.
constexpr std::array<std::string_view, 16> Arrow{{
    "#",
    "##",
    "#.#",
    "#..#",
    "#...#",
    "#....#",
    "#.....#",
    "#......#",
    "#.......#",
    "#........#",
    "#.....#####",
    "#..#..#",
    "#.# #..#",
    "##  #..#",
    "#    #..#",
    "      ##",
}};

}  // namespace

// Fills the whole row from the frame first and then paints the arrow over it, so row needs room
// for at least Framebuffer::Width pixels.
void framePixelsRow(const kit::Framebuffer& frame, kit::Pointer pointer, int y,
                    const std::array<std::uint32_t, 16>& colours, const std::array<std::uint32_t, 2>& arrowColours,
                    std::span<std::uint32_t> row)
{
    constexpr int width = kit::Framebuffer::Width;
    for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = colours[frame.at(x, y)];
    const int arrowRow = y - pointer.y;
    // With pointer.y at 100 the 16 arrow rows fall on y 100 to 115; other rows stay as the frame
    // has them.
    if (!pointer.visible || arrowRow < 0 || arrowRow >= static_cast<int>(Arrow.size())) return;
    const std::string_view cells = Arrow[static_cast<std::size_t>(arrowRow)];
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        const int x = pointer.x + column;
        // A blank within the shape, as in "#.# #..#", lets the frame show through; columns beyond
        // either side are skipped, so an arrow at the edge is cut off.
        if (cells[column] == ' ' || x < 0 || x >= width) continue;
        row[static_cast<std::size_t>(x)] = arrowColours[cells[column] == '#' ? 0 : 1];
    }
}

}  // namespace host
