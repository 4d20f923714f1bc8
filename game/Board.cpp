// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/Board.h"

#include <string>

#include "kit/Graphics.h"
#include "kit/Kit.h"
#include "kit/Picture.h"
#include "kit/Text.h"

namespace game {

namespace {

// Code page 437 glyphs of the board.
constexpr char LeftTriangle = '\x11';
constexpr char RightTriangle = '\x10';
constexpr char FullBlock = '\xDB';

constexpr int BoardColour = 7;
constexpr int HeaderColour = 5;
constexpr int HeaderHighlight = 15;
constexpr int RightColourMark = 1;
constexpr int RightPositionMark = 4;

// The board's outer edges and the columns of its inner lines, in pixels.
constexpr int Left = 20;
constexpr int Right = 604;
constexpr int Top = 27;
constexpr int Bottom = 321;

constexpr std::string_view Header = "    TASTENBELEGUNG      NR   <?> <?> <?> <?> <?>     FARBEN   POSITIONEN";
constexpr std::string_view Cursor = "<?>";

std::string pegGlyph(int colourNumber)
{
    return {LeftTriangle, static_cast<char>('0' + colourNumber), RightTriangle};
}

std::string blocks(int count)
{
    return std::string(static_cast<std::size_t>(count), FullBlock);
}

// Right-aligned in two characters, as " 1" .. "20".
std::string tryNumber(int k)
{
    const std::string digits = std::to_string(k);
    return digits.size() < 2 ? " " + digits : digits;
}

void drawBevelledFrame(kit::Framebuffer& fb)
{
    for (const int y : {Top, 41, Bottom}) kit::drawLine(fb, Left, y, Right, y, 0);
    for (int k = 1; k <= 19; ++k) {
        for (int x = Left; x <= Right; x += 2) kit::drawPoint(fb, x, 14 * k + 41, 8);
    }
    kit::fillBox(fb, 12, 42, 203, 319, BoardColour);
    for (const int x : {Left, 204, 244, 428, 516, Right}) kit::drawLine(fb, x, Top, x, 320, 0);
    kit::drawLine(fb, 11, 17, Left, Top, 0);
    kit::drawLine(fb, 11, 332, Left, Bottom, 0);
    kit::drawLine(fb, Right, Top, 612, 17, 0);
    kit::drawLine(fb, Right, Bottom, 612, 332, 0);
    kit::drawBox(fb, 11, 17, 612, 332, 0);
    // Light from the top left: dark top and left trapezoids, bright right and bottom ones.
    kit::floodFill(fb, 17, 19, 8, 0);
    kit::floodFill(fb, 13, 28, 8, 0);
    kit::floodFill(fb, 609, 25, 15, 0);
    kit::floodFill(fb, 19, 328, 15, 0);
}

void drawEndScreenBox(kit::Kit& kit, int colour, const std::string& pictureFile)
{
    kit::fillBox(kit.screen(), 74, 65, 564, 284, colour);
    // A missing picture leaves the bare box; the texts follow all the same.
    const kit::FileContent picture = kit.host().readFile(pictureFile, kit::MaxPictureBytes);
    if (picture.read()) kit::drawPicture(kit.screen(), 70, 10, picture.bytes, 128);
}

}  // namespace

void drawBoard(kit::Kit& kit)
{
    kit.windows().open(2, 2, 21, 74, 4, "");
    auto& fb = kit.screen();
    kit::drawText(fb, 3, 4, HeaderColour, Header);
    drawBevelledFrame(fb);
    for (int k = 1; k <= 20; ++k) kit::drawPixelText(fb, 14 * (k + 2) + 3, 216, 1, 3, 8, tryNumber(k));
    for (int n = 1; n <= 8; ++n) {
        const int row = 5 + 2 * (n - 1);
        kit::drawText(fb, row, 8, 0, std::string{'<', static_cast<char>('0' + n)} + "> =");
        kit::drawText(fb, row, 14, n + 7, blocks(8));
    }
    kit::drawText(fb, 22, 8, 0, "ESC = ABBRUCH");
    kit::drawBox(fb, 102, 293, 167, 307, 0);
}

void drawCursor(kit::Kit& kit, const GameState& state, int colour)
{
    kit::drawText(kit.screen(), state.currentRow, state.currentColumn, colour, Cursor);
}

void drawPeg(kit::Kit& kit, const GameState& state, int colourNumber)
{
    drawCursor(kit, state, BoardColour);
    kit::drawText(kit.screen(), state.currentRow, state.currentColumn, colourNumber + 7, pegGlyph(colourNumber));
}

void drawMarks(kit::Kit& kit, int row, int rightColours, int rightPositions)
{
    const std::string mark{LeftTriangle, RightTriangle};
    for (int i = 1; i <= rightColours; ++i) kit::drawText(kit.screen(), row, 53 + 2 * i, RightColourMark, mark);
    for (int i = 1; i <= rightPositions; ++i) kit::drawText(kit.screen(), row, 64 + 2 * i, RightPositionMark, mark);
}

void stepHeaderMarker(kit::Kit& kit, GameState& state)
{
    kit::drawText(kit.screen(), 3, state.headerMarkerColumn, HeaderColour, "?");
    state.headerMarkerColumn = static_cast<std::int16_t>(state.headerMarkerColumn + 4);
    if (state.headerMarkerColumn > 50) state.headerMarkerColumn = 34;
    kit::drawText(kit.screen(), 3, state.headerMarkerColumn, HeaderHighlight, "?");
}

void drawReveal(kit::Kit& kit, const SecretCode& code)
{
    auto& fb = kit.screen();
    kit::drawText(fb, 3, 4, BoardColour, "    TASTENBELEGUNG");
    kit::drawText(fb, 3, 4, HeaderColour, "  ERGEBNIS-VERGLEICH");
    for (int p = 1; p <= 5; ++p)
        kit::drawText(fb, 3, 29 + 4 * p, code.index[static_cast<std::size_t>(p - 1)], blocks(3));
    for (int row = 4; row <= 23; ++row) {
        kit::drawText(fb, row, 4, BoardColour, blocks(22));
        for (int p = 1; p <= 5; ++p) {
            const int hidden = code.index[static_cast<std::size_t>(p - 1)];
            kit::drawText(fb, row, 4 * p + 1, hidden, pegGlyph(hidden - 7));
        }
    }
    for (int i = 1; i <= 21; ++i) kit::drawLine(fb, Left, 14 * i + 27, Right, 14 * i + 27, 6);
}

void drawSolvedScreen(kit::Kit& kit, std::string_view programStem, int tries, std::string_view remark)
{
    drawEndScreenBox(kit, 2, std::string(programStem) + ".002");
    kit::drawText(kit.screen(), 14, 15, 11, "MIT DEM  << " + std::to_string(tries) + " >>  SPIELZUG.");
    kit::drawText(kit.screen(), 16, 15, 15, remark);
}

void drawLostScreen(kit::Kit& kit, std::string_view programStem, std::string_view firstLine,
                    std::string_view secondLine)
{
    drawEndScreenBox(kit, 1, std::string(programStem) + ".003");
    kit::drawText(kit.screen(), 16, 15, 15, firstLine);
    kit::drawText(kit.screen(), 17, 15, 15, secondLine);
}

}  // namespace game
