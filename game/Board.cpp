// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/Board.h"

#include <string>

#include "game/BoardLayout.h"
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
constexpr int FrameDark = 8;
constexpr int FrameBright = 15;

using kit::CellHeight;

// The inner box's four lines, which most of the drawing starts from.
constexpr int Left = InnerBox.left;
constexpr int Right = InnerBox.right;
constexpr int Top = InnerBox.top;
constexpr int Bottom = InnerBox.bottom;
// The last pixel line of the header row.
constexpr int HeaderLine = HeaderRow * CellHeight - 1;

constexpr std::string_view Cursor = "<?>";

constexpr std::string_view AbortKey = "ESC = ";

void drawAt(kit::Framebuffer& fb, shell::TextPlace place, int colour, std::string_view text)
{
    kit::drawText(fb, place.row, place.column, colour, text);
}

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
    for (const int y : {Top, HeaderLine, Bottom}) kit::drawLine(fb, Left, y, Right, y, 0);
    // Dotted lines on the last pixel line of try rows 1 to 19.
    for (int k = 1; k <= 19; ++k) {
        for (int x = Left; x <= Right; x += 2) kit::drawPoint(fb, x, CellHeight * k + HeaderLine, FrameDark);
    }
    // The legend panel covers the dots on its part of the board.
    kit::fillBox(fb, OuterBox.left + 1, HeaderLine + 1, LegendRightX - 1, Bottom - 2, BoardColour);
    // Right of the legend, of the try numbers and of the pegs, between the
    // two mark groups, and the edges.
    for (const int x : {Left, LegendRightX, TryNumbersRightX, PegsRightX, ColourMarksRightX, Right})
        kit::drawLine(fb, x, Top, x, Bottom - 1, 0);
    kit::drawLine(fb, OuterBox.left, OuterBox.top, Left, Top, 0);
    kit::drawLine(fb, OuterBox.left, OuterBox.bottom, Left, Bottom, 0);
    kit::drawLine(fb, Right, Top, OuterBox.right, OuterBox.top, 0);
    kit::drawLine(fb, Right, Bottom, OuterBox.right, OuterBox.bottom, 0);
    kit::drawBox(fb, OuterBox.left, OuterBox.top, OuterBox.right, OuterBox.bottom, 0);
    // Light from the top left: dark top and left trapezoids, bright right and
    // bottom ones, each filled from a point inside it.
    kit::floodFill(fb, 17, 19, FrameDark, 0);
    kit::floodFill(fb, 13, 28, FrameDark, 0);
    kit::floodFill(fb, 609, 25, FrameBright, 0);
    kit::floodFill(fb, 19, 328, FrameBright, 0);
}

void drawEndScreenBox(kit::Kit& kit, int colour, const std::string& pictureFile)
{
    kit::fillBox(kit.screen(), EndScreenBox.left, EndScreenBox.top, EndScreenBox.right, EndScreenBox.bottom, colour);
    // A missing picture leaves the bare box; the texts follow all the same.
    // It stands at pixel (80, 70), in the palette it brings along (mode 128).
    const kit::FileContent picture = kit.files().readFile(pictureFile, kit::MaxPictureBytes);
    if (picture.read()) kit::drawPicture(kit.screen(), 70, 10, picture.bytes, 128);
}

}  // namespace

void drawBoard(kit::Kit& kit, const shell::TextTable& texts)
{
    // 21 lines of 74 columns from row 2, column 2, in the board's frame (type 4).
    kit.windows().open(2, 2, 21, 74, 4, "");
    auto& fb = kit.screen();
    drawAt(fb, LegendHeadingPlace, HeaderColour, texts.legendHeading);
    drawAt(fb, TryHeadingPlace, HeaderColour, texts.tryHeading);
    for (int p = 1; p <= 5; ++p)
        kit::drawText(fb, HeaderRow, FirstPegColumn + PegColumnStep * (p - 1), HeaderColour, Cursor);
    drawAt(fb, ColourHeadingPlace, HeaderColour, texts.colourHeading);
    drawAt(fb, PositionHeadingPlace, HeaderColour, texts.positionHeading);
    drawBevelledFrame(fb);
    // The try numbers under "NR" (column 28) in the 8 x 8 font, three pixels
    // down in the 14-pixel row.
    for (int k = 1; k <= 20; ++k) {
        const int row = FirstTryRow + k - 1;
        kit::drawPixelText(fb, kit::cellTopY(row) + 3, TryNumberX, 1, 3, 8, tryNumber(k));
    }
    for (int n = 1; n <= 8; ++n) {
        const int row = FirstLegendRow + 2 * (n - 1);
        kit::drawText(fb, row, LegendColumn, 0, std::string{'<', static_cast<char>('0' + n)} + "> =");
        kit::drawText(fb, row, SwatchColumn, paletteIndexOf(n), blocks(SwatchWidth));
    }
    const int abortColumn = AbortWordPlace.column - static_cast<int>(AbortKey.size());
    kit::drawText(fb, AbortWordPlace.row, abortColumn, 0, std::string(AbortKey) + texts.abortWord);
    // A box around its word, the field a click aborts on.
    kit::drawBox(fb, AbortBox.left, AbortBox.top, AbortBox.right, AbortBox.bottom, 0);
}

void drawCursor(kit::Kit& kit, const GameState& state, int colour)
{
    kit::drawText(kit.screen(), state.currentRow, state.currentColumn, colour, Cursor);
}

void drawPeg(kit::Kit& kit, const GameState& state, int colourNumber)
{
    drawCursor(kit, state, BoardColour);
    kit::drawText(kit.screen(), state.currentRow, state.currentColumn, paletteIndexOf(colourNumber),
                  pegGlyph(colourNumber));
}

void erasePeg(kit::Kit& kit, GameState& state, int colourNumber)
{
    drawCursor(kit, state, BoardColour);
    state.currentColumn = static_cast<std::int16_t>(state.currentColumn - PegColumnStep);
    kit::drawText(kit.screen(), state.currentRow, state.currentColumn, BoardColour, pegGlyph(colourNumber));
}

void drawMarks(kit::Kit& kit, int row, int rightColours, int rightPositions)
{
    const std::string mark{LeftTriangle, RightTriangle};
    for (int i = 1; i <= rightColours; ++i)
        kit::drawText(kit.screen(), row, ColourMarkColumnBase + 2 * i, RightColourMark, mark);
    for (int i = 1; i <= rightPositions; ++i)
        kit::drawText(kit.screen(), row, PositionMarkColumnBase + 2 * i, RightPositionMark, mark);
}

void stepHeaderMarker(kit::Kit& kit, GameState& state)
{
    kit::drawText(kit.screen(), HeaderRow, state.headerMarkerColumn, HeaderColour, "?");
    state.headerMarkerColumn = static_cast<std::int16_t>(state.headerMarkerColumn + PegColumnStep);
    if (state.headerMarkerColumn > LastHeaderMarkerColumn) state.headerMarkerColumn = FirstHeaderMarkerColumn;
    kit::drawText(kit.screen(), HeaderRow, state.headerMarkerColumn, HeaderHighlight, "?");
}

void drawReveal(kit::Kit& kit, const SecretCode& code, const shell::TextTable& texts)
{
    auto& fb = kit.screen();
    drawAt(fb, LegendHeadingPlace, BoardColour, texts.legendHeading);
    drawAt(fb, LegendHeadingPlace, HeaderColour, texts.revealHeading);
    for (int p = 1; p <= 5; ++p)
        kit::drawText(fb, HeaderRow, FirstPegColumn + PegColumnStep * (p - 1),
                      code.index[static_cast<std::size_t>(p - 1)], blocks(3));
    for (int row = FirstTryRow; row <= LastTryRow; ++row) {
        kit::drawText(fb, row, 4, BoardColour, blocks(22));
        for (int p = 1; p <= 5; ++p) {
            const int hidden = code.index[static_cast<std::size_t>(p - 1)];
            kit::drawText(fb, row, 4 * p + 1, hidden, pegGlyph(colourNumberOf(hidden)));
        }
    }
    // Solid lines under rows 3 to 23 in place of the dotted ones.
    for (int i = 1; i <= 21; ++i) kit::drawLine(fb, Left, CellHeight * i + Top, Right, CellHeight * i + Top, 6);
}

void drawSolvedScreen(kit::Kit& kit, std::string_view picture, int tries, std::string_view remark,
                      const shell::TextTable& texts)
{
    drawEndScreenBox(kit, 2, std::string(picture));
    drawAt(kit.screen(), SolvedLinePlace, 11, texts.solvedBefore + std::to_string(tries) + texts.solvedAfter);
    drawAt(kit.screen(), RemarkPlace, 15, remark);
}

void drawLostScreen(kit::Kit& kit, std::string_view picture, std::string_view firstLine, std::string_view secondLine)
{
    drawEndScreenBox(kit, 1, std::string(picture));
    drawAt(kit.screen(), RemarkPlace, 15, firstLine);
    drawAt(kit.screen(), LostSecondLinePlace, 15, secondLine);
}

}  // namespace game
