// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenChecks.h"
#include "game/Board.h"
#include "kit/Graphics.h"
#include "kit/Kit.h"
#include "kit/Text.h"
#include "tests/support/TestHost.h"

namespace game {
namespace {

using namespace game::testing;

// Draws a board on a fresh kit for each test and then reads pixels back from the screen. A text
// cell is 8 pixels wide and 14 high, so row r and column c start at x = 8 * (c - 1), y = 14 * (r -
// 1), and the expected coordinates follow from that. Tests of single drawing steps set the row,
// column or marker in the state themselves and call one function. The tests of whole screens draw
// the reveal, solved or lost screen over the finished board.
class BoardTest : public ::testing::Test {
protected:
    BoardTest()
    {
        // A title screen colour that the board window does not use.
        kit::clearScreen(kit.screen(), 3);
        drawBoard(kit, shell::germanTexts());
    }

    // This refers to the live screen, so a test that compares before and after must copy it into a
    // Framebuffer of its own before drawing.
    const kit::Framebuffer& fb() { return kit.screen(); }

    // Must be declared before the kit: members are constructed in this order, and the kit is built
    // from the host.
    tests::TestHost host;
    kit::Kit kit{host};
    GameState state;
};

TEST_F(BoardTest, OpensOneWindowWithTheHeader)
{
    EXPECT_EQ(kit.windows().depth(), 1);
    // Outside its bevelled frame the board is the kit's window of type 4 at row 2, column 2, 21 x 74.
    tests::TestHost otherHost;
    // A second kit with a host of its own gives the expected picture without touching the board
    // under test; it is cleared to the same colour 3 so that the pixels around the window agree
    // too.
    kit::Kit other{otherHost};
    kit::clearScreen(other.screen(), 3);
    other.windows().open(2, 2, 21, 74, 4, "");
    for (int y = 0; y < kit::Framebuffer::Height; ++y) {
        for (int x = 0; x < kit::Framebuffer::Width; ++x) {
            // Inside this rectangle the board draws its own frame and lines, which the other tests
            // check; only what lies outside it has to equal the plain window.
            if (x >= 11 && x <= 612 && y >= 17 && y <= 332) continue;
            ASSERT_EQ(fb().at(x, y), other.screen().at(x, y)) << x << ", " << y;
        }
    }
    // Between the board's vertical lines, segment by segment.
    EXPECT_TRUE(showsText(fb(), 3, 4, "    TASTENBELEGUNG    ", 5, 7, 13));
    EXPECT_TRUE(showsText(fb(), 3, 27, " NR ", 5, 7, 13));
    EXPECT_TRUE(showsText(fb(), 3, 32, " <?> <?> <?> <?> <?>  ", 5, 7, 13));
    EXPECT_TRUE(showsText(fb(), 3, 55, "  FARBEN  ", 5, 7, 13));
    EXPECT_TRUE(showsText(fb(), 3, 66, "POSITIONEN", 5, 7, 13));
}

TEST_F(BoardTest, DrawsTheLinesOfTheBoard)
{
    // These are the last pixel lines of text rows 2, 3 and 23 (14 * 2 - 1 = 27, 41 and 321), so
    // they close the header and the twenty try rows 4 to 23.
    for (const int y : {27, 41, 321}) EXPECT_TRUE(filled(fb(), 20, y, 604, y, 0)) << "line at y " << y;
    for (const int x : {20, 204, 244, 428, 516, 604}) EXPECT_TRUE(filled(fb(), x, 27, x, 321, 0)) << "x " << x;
    EXPECT_TRUE(filled(fb(), 11, 17, 612, 17, 0));
    EXPECT_TRUE(filled(fb(), 11, 332, 612, 332, 0));
    EXPECT_TRUE(filled(fb(), 11, 17, 11, 332, 0));
    EXPECT_TRUE(filled(fb(), 612, 17, 612, 332, 0));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{11, 17}, {20, 27}, {20, 321}, {11, 332}}) {
        EXPECT_EQ(fb().at(x, y), 0) << x << ", " << y;
    }
}

TEST_F(BoardTest, DotsSeparateTheTryRowsRightOfTheLegend)
{
    for (int k = 1; k <= 19; ++k) {
        // The last pixel line of try row k + 3: k = 1 gives 55 under row 4, and k = 19 gives 307
        // under row 22. Row 23 ends at 321, where the solid line stands instead of dots.
        const int y = 14 * k + 41;
        for (int x = 205; x < 604; ++x) {
            if (x == 244 || x == 428 || x == 516) continue;
            ASSERT_EQ(fb().at(x, y), x % 2 == 0 ? 8 : 7) << "x " << x << ", y " << y;
        }
        // The legend panel covers the dots.
        ASSERT_TRUE(filled(fb(), 21, y, 101, y, 7)) << "y " << y;
        // The stretch from x 102 to 167 is left out because the colour swatches and the frame of
        // the abort field stand there; at y 307, for instance, it holds the field's lower edge.
        ASSERT_TRUE(filled(fb(), 168, y, 203, y, 7)) << "y " << y;
    }
    EXPECT_TRUE(filled(fb(), 246, 42, 254, 54, 7));
}

// The bevel fills the band between the outer frame (11 to 612, 17 to 332) and the inner lines (20
// to 604, 27 to 321). The probes near the corners settle which side owns the corner: (606, 20)
// lies above the right-hand band and is still dark, (611, 24) is already bright.
TEST_F(BoardTest, BevelsTheFrameDarkAtTopAndLeftAndBrightAtRightAndBottom)
{
    struct Probe {
        int x, y, colour;
    };
    const std::vector<Probe> probes = {
        {300, 18, 8},   {300, 26, 8},   {606, 20, 8},  {19, 20, 8},     // top
        {12, 170, 8},   {19, 170, 8},   {12, 327, 8},  {12, 26, 8},     // left
        {605, 170, 15}, {611, 170, 15}, {611, 24, 15}, {611, 323, 15},  // right
        {300, 322, 15}, {300, 331, 15}, {18, 330, 15}, {606, 330, 15},  // bottom
    };
    for (const auto& probe : probes) EXPECT_EQ(fb().at(probe.x, probe.y), probe.colour) << probe.x << ", " << probe.y;
}

TEST_F(BoardTest, NumbersTheTriesRightAlignedInTheSmallFont)
{
    for (int k = 1; k <= 20; ++k) {
        std::string number(k < 10 ? 1 : 0, ' ');
        number += std::to_string(k);
        // Try k stands in text row k + 3, whose top is 14 * (k + 2); the small digits begin three
        // pixels lower, at y 45 for the first try. The leading space keeps the units of 1 to 9
        // under those of 10 to 20.
        EXPECT_TRUE(showsGlyphs(fb(), 216, 14 * (k + 2) + 3, number, 1, 7, true, 8)) << "try " << k;
    }
}

TEST_F(BoardTest, ShowsTheKeyLegendAndTheAbortField)
{
    for (int n = 1; n <= 8; ++n) {
        // The legend uses every second row, 5 to 19. Key 3 is in row 9, so its swatch covers y 112
        // to 125 and has palette colour 10.
        const int row = 5 + 2 * (n - 1);
        EXPECT_TRUE(showsText(fb(), row, 8, std::string{'<', static_cast<char>('0' + n)} + "> =", 0)) << n;
        EXPECT_TRUE(filled(fb(), 104, 14 * (row - 1), 167, 14 * row - 1, n + 7)) << "swatch " << n;
    }
    EXPECT_TRUE(showsText(fb(), 22, 8, "ESC =", 0));
    EXPECT_TRUE(showsText(fb(), 22, 14, "ABBRUCH", 0, 7, 13));
    // The upper edge borrows the last pixel line of row 21 (y 293), while the lower one is the
    // last line of the text's own row 22 (y 307).
    EXPECT_TRUE(filled(fb(), 102, 293, 167, 293, 0));
    EXPECT_TRUE(filled(fb(), 102, 307, 167, 307, 0));
    EXPECT_TRUE(filled(fb(), 102, 293, 102, 307, 0));
    EXPECT_TRUE(filled(fb(), 167, 293, 167, 307, 0));
}

TEST_F(BoardTest, MarksStandInTheirColumnsAndAZeroCountDrawsNothing)
{
    struct Case {
        int row, colours, positions;
        std::vector<int> colourColumns, positionColumns;
    };
    const std::vector<Case> cases = {
        {4, 3, 1, {55, 57, 59}, {66}},
        {23, 5, 5, {55, 57, 59, 61, 63}, {66, 68, 70, 72, 74}},
        {10, 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        // Copied anew for each case, since the marks of earlier cases stay on the screen and would
        // otherwise count as changes.
        const kit::Framebuffer before = fb();
        drawMarks(kit, c.row, c.colours, c.positions);
        for (const int column : c.colourColumns) EXPECT_TRUE(showsText(fb(), c.row, column, markGlyph, 1, 7, 13));
        for (const int column : c.positionColumns) EXPECT_TRUE(showsText(fb(), c.row, column, markGlyph, 4, 7, 13));
        const Changes changes = changesBetween(before, fb());
        // With no marks the column lists are empty, and front() and back() below must not be
        // called on them.
        if (c.colourColumns.empty()) {
            EXPECT_EQ(changes.count, 0);
            continue;
        }
        const int lastColumn = c.positionColumns.empty() ? c.colourColumns.back() : c.positionColumns.back();
        EXPECT_GE(changes.x1, 8 * (c.colourColumns.front() - 1));
        // The bound allows one column beyond the last mark: with the last mark in column 66,
        // changes may reach x 535.
        EXPECT_LE(changes.x2, 8 * (lastColumn + 1) - 1);
        EXPECT_GE(changes.y1, 14 * (c.row - 1));
        EXPECT_LE(changes.y2, 14 * c.row - 1);
        // Right colours, then right positions: nothing in the columns between the two groups.
        EXPECT_TRUE(filled(fb(), 8 * (54 + 2 * c.colours), 14 * (c.row - 1), 515, 14 * c.row - 2, 7));
    }
}

TEST_F(BoardTest, APegLeavesNoTraceOfTheCursor)
{
    for (const int n : {1, 3, 5, 8}) {
        state.currentRow = static_cast<std::int16_t>(3 + n);
        // Position p begins at column 29 + 4 * p, so the pegs 1, 3, 5 and 8 land in columns 37,
        // 45, 33 and 45.
        state.currentColumn = static_cast<std::int16_t>(29 + 4 * (1 + n % 5));
        // Has to be copied before the cursor is drawn, or the reference picture would contain the
        // very traces this test looks for.
        kit::Framebuffer pegOnly = fb();
        drawCursor(kit, state, 12);
        EXPECT_TRUE(showsText(fb(), state.currentRow, state.currentColumn, "<?>", 12, 7, 13));
        drawPeg(kit, state, n);
        EXPECT_TRUE(showsText(fb(), state.currentRow, state.currentColumn, peg(n), n + 7, 7, 13)) << n;
        // The same screen as a peg drawn where no cursor ever was.
        kit::drawText(pegOnly, state.currentRow, state.currentColumn, n + 7, peg(n));
        EXPECT_EQ(changesBetween(pegOnly, fb()).count, 0) << n;
    }
}

TEST_F(BoardTest, HeaderMarkerWalksOverTheFiveQuestionMarks)
{
    struct Case {
        int from, to;
    };
    // The question marks stand in columns 34, 38, 42, 46 and 50, and the step from 50 wraps to 34.
    // The second case starts where the first left its bright mark, so it also shows that mark
    // being turned back to colour 5.
    for (const auto& c : std::vector<Case>{{34, 38}, {38, 42}, {46, 50}, {50, 34}}) {
        state.headerMarkerColumn = static_cast<std::int16_t>(c.from);
        stepHeaderMarker(kit, state);
        EXPECT_EQ(state.headerMarkerColumn, c.to);
        EXPECT_TRUE(showsText(fb(), 3, c.from - 1, "<?>", 5, 7, 13)) << "from " << c.from;
        EXPECT_TRUE(showsText(fb(), 3, c.to, "?", 15, 7, 13)) << "to " << c.to;
    }
}

TEST_F(BoardTest, RevealShowsTheSolutionInTheHeaderAndBesideEveryRow)
{
    SecretCode code;
    // These are palette indices, 7 above the peg numbers: the row reads 2, 8, 1, 5, 5. The
    // repeated 12 covers a code with two equal pegs.
    code.index = {9, 15, 8, 12, 12};
    drawReveal(kit, code, shell::germanTexts());

    EXPECT_TRUE(showsText(fb(), 3, 4, "  ERGEBNIS-VERGLEICH ", 5, 7, 13));
    for (int p = 1; p <= 5; ++p) {
        // The same three columns as position p in the try rows: position 1 covers x 256 to 279.
        // The fill ends at y 40 because 41 is the line below the header.
        const int x = 8 * (28 + 4 * p);
        EXPECT_TRUE(filled(fb(), x, 28, x + 23, 40, code.index[static_cast<std::size_t>(p - 1)])) << "position " << p;
    }
    for (int row = 4; row <= 23; ++row) {
        const int top = 14 * (row - 1);
        for (int p = 1; p <= 5; ++p) {
            const int hidden = code.index[static_cast<std::size_t>(p - 1)];
            ASSERT_TRUE(showsText(fb(), row, 4 * p + 1, peg(hidden - 7), hidden, 7, 13)) << "row " << row;
            // The legend and the abort field are gone around the pegs.
            ASSERT_TRUE(filled(fb(), 8 * (4 * p - 1), top, 8 * (4 * p) - 1, top + 12, 7)) << "row " << row;
        }
        ASSERT_TRUE(filled(fb(), 8 * 23, top, 8 * 25 - 1, top + 12, 7)) << "row " << row;
    }
    // The line under the header (y 41) and those under all twenty rows (up to 321) turn to colour
    // 6 over the full width, crossings included; only the top line at 27 stays black.
    for (int i = 1; i <= 21; ++i) EXPECT_TRUE(filled(fb(), 20, 14 * i + 27, 604, 14 * i + 27, 6)) << "line " << i;
    EXPECT_TRUE(filled(fb(), 20, 27, 604, 27, 0));
}

// A 16 x 2 picture in colour 3 with its own palette, stored without run-length coding.
std::vector<std::uint8_t> tinyPicture(const kit::Rgb& colour3)
{
    // Byte 2 stays 0, which marks the data as uncoded; with run-length coding the 0xFF bytes below
    // would be read as run counts.
    std::vector<std::uint8_t> pcx(128, 0);
    pcx[0] = 0x0A;
    pcx[1] = 5;
    pcx[3] = 1;
    pcx[8] = 15;  // xmax
    pcx[10] = 1;  // ymax
    pcx[16 + 9] = colour3.r;
    pcx[16 + 10] = colour3.g;
    pcx[16 + 11] = colour3.b;
    pcx[65] = 4;
    pcx[66] = 2;
    for (int line = 0; line < 2; ++line) {
        // One bit per pixel in each of four planes: the first two set and the others clear make 1
        // + 2 = colour 3. Sixteen pixels need two bytes per plane, hence the doubled byte.
        for (const std::uint8_t planeByte : {0xFF, 0xFF, 0x00, 0x00}) pcx.insert(pcx.end(), {planeByte, planeByte});
    }
    return pcx;
}

// Not one of the standard EGA colours, whose components are multiples of 0x55, so finding it in
// the palette proves that the picture's own palette was taken over.
constexpr kit::Rgb PictureColour{0x12, 0x34, 0x56};

TEST_F(BoardTest, SolvedScreenShowsBoxPictureTriesAndRemark)
{
    host.files["/q/QUINTAR.002"] = tinyPicture(PictureColour);
    drawSolvedScreen(kit, "/q/QUINTAR.002", 7, "GAR NICHT SO SCHLECHT...", shell::germanTexts());

    EXPECT_EQ(fb().palette()[3], PictureColour);
    EXPECT_TRUE(filled(fb(), 80, 70, 95, 71, 3));
    // The picture covers only x 80 to 95 and y 70 to 71, so the box colour must remain above it
    // and to its right.
    EXPECT_TRUE(filled(fb(), 74, 65, 564, 69, 2));
    EXPECT_TRUE(filled(fb(), 96, 70, 564, 71, 2));
    EXPECT_EQ(fb().at(565, 284), 7);
    EXPECT_TRUE(showsText(fb(), 14, 15, "MIT DEM  << 7 >>  SPIELZUG.", 11, 2));
    EXPECT_TRUE(showsText(fb(), 16, 15, "GAR NICHT SO SCHLECHT...", 15, 2));
}

TEST_F(BoardTest, LostScreenShowsBoxPictureAndTwoLines)
{
    host.files["/q/QUINTAR.003"] = tinyPicture(PictureColour);
    drawLostScreen(kit, "/q/QUINTAR.003", "ERSTE ZEILE", "ZWEITE ZEILE");

    EXPECT_EQ(fb().palette()[3], PictureColour);
    EXPECT_TRUE(filled(fb(), 80, 70, 95, 71, 3));
    EXPECT_TRUE(filled(fb(), 74, 65, 564, 69, 1));
    EXPECT_TRUE(showsText(fb(), 16, 15, "ERSTE ZEILE", 15, 1));
    EXPECT_TRUE(showsText(fb(), 17, 15, "ZWEITE ZEILE", 15, 1));
    // Row 14 from column 15 on, where the solved screen names the number of tries, must stay empty
    // here.
    EXPECT_TRUE(filled(fb(), 8 * 14, 14 * 13, 8 * 60, 14 * 14 - 1, 1));
}

TEST_F(BoardTest, AMissingPictureLeavesTheBareBoxAndTheTexts)
{
    // Only the other picture exists, so the one asked for cannot be found although the folder is
    // not empty.
    host.files["/q/QUINTAR.003"] = tinyPicture(PictureColour);
    drawSolvedScreen(kit, "/q/QUINTAR.002", 20, "DAS WAR IN LETZTER SEKUNDE, NAJA NOCH EIN TROSTPREIS.",
                     shell::germanTexts());

    EXPECT_EQ(fb().palette(), kit::EgaPalette);
    // Reaches over the place of the picture down to y 181, the last pixel line before the text in
    // row 14.
    EXPECT_TRUE(filled(fb(), 74, 65, 564, 181, 2));
    EXPECT_TRUE(showsText(fb(), 14, 15, "MIT DEM  << 20 >>  SPIELZUG.", 11, 2));
    EXPECT_TRUE(showsText(fb(), 16, 15, "DAS WAR IN LETZTER SEKUNDE, NAJA NOCH EIN TROSTPREIS.", 15, 2));
}

}  // namespace
}  // namespace game
