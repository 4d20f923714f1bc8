// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "kit/Fonts.h"
#include "kit/Graphics.h"
#include "kit/Text.h"
#include "kit/Windows.h"

namespace {

using kit::Framebuffer;
constexpr int W = Framebuffer::Width;
constexpr int H = Framebuffer::Height;

bool sameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool everyRowIs(std::span<const std::uint8_t> rows, std::uint8_t value)
{
    return std::all_of(rows.begin(), rows.end(), [value](std::uint8_t row) { return row == value; });
}

struct Point {
    int x, y;
    friend bool operator==(const Point&, const Point&) = default;
};

std::vector<Point> pixelsOf(const Framebuffer& fb, int colour)
{
    std::vector<Point> found;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (fb.at(x, y) == colour) found.push_back({x, y});
        }
    }
    return found;
}

// A background in which every neighbouring pixel differs, so that any stray
// or missing write shows.
void paintPattern(Framebuffer& fb)
{
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) fb.set(x, y, (x * 7 + y * 3) % 16);
    }
}

class GraphicsTest : public ::testing::Test {
protected:
    // On the heap: a framebuffer is a few hundred kilobytes.
    std::unique_ptr<Framebuffer> screen = std::make_unique<Framebuffer>();
    Framebuffer& fb = *screen;
};

// Checks a line drawn in colour 1 on black against the ideal line between its
// ends: one pixel per step along the longer axis, each at most half a pixel
// off, and only where the screen is.
void expectNearIdealLine(const Framebuffer& fb, int x1, int y1, int x2, int y2)
{
    const bool alongX = std::llabs(x2 - static_cast<long long>(x1)) >= std::llabs(y2 - static_cast<long long>(y1));
    std::map<int, int> perStep;
    for (const Point& p : pixelsOf(fb, 1)) {
        const int along = alongX ? p.x : p.y;
        const int across = alongX ? p.y : p.x;
        const double a1 = alongX ? x1 : y1, a2 = alongX ? x2 : y2;
        const double c1 = alongX ? y1 : x1, c2 = alongX ? y2 : x2;
        EXPECT_GE(along, std::min(a1, a2));
        EXPECT_LE(along, std::max(a1, a2));
        const double ideal = a1 == a2 ? c1 : c1 + (c2 - c1) * (along - a1) / (a2 - a1);
        EXPECT_LE(std::abs(across - ideal), 0.5) << "pixel " << p.x << "," << p.y;
        ++perStep[along];
    }
    for (const auto& [along, count] : perStep) EXPECT_EQ(count, 1) << "step " << along;
}

TEST_F(GraphicsTest, LinesInEveryOctantIncludeBothEnds)
{
    const Point ends[] = {{107, 103}, {103, 107}, {97, 107}, {93, 103}, {93, 97},  {97, 93},   {103, 93},
                          {107, 97},  {112, 100}, {100, 88}, {91, 91},  {109, 91}, {100, 100}, {140, 101}};
    for (const Point& end : ends) {
        for (bool reversed : {false, true}) {
            fb = Framebuffer();
            const Point from = reversed ? end : Point{100, 100};
            const Point to = reversed ? Point{100, 100} : end;
            SCOPED_TRACE(testing::Message() << from.x << "," << from.y << " to " << to.x << "," << to.y);
            kit::drawLine(fb, from.x, from.y, to.x, to.y, 1);
            EXPECT_EQ(fb.at(from.x, from.y), 1);
            EXPECT_EQ(fb.at(to.x, to.y), 1);
            const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
            EXPECT_EQ(pixelsOf(fb, 1).size(), static_cast<std::size_t>(steps + 1));
            expectNearIdealLine(fb, from.x, from.y, to.x, to.y);
        }
    }
}

TEST_F(GraphicsTest, ShallowLineTakesTheNearestPixels)
{
    kit::drawLine(fb, 0, 0, 3, 1, 1);
    EXPECT_EQ(pixelsOf(fb, 1), (std::vector<Point>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
}

TEST_F(GraphicsTest, LinesClipAtTheScreen)
{
    struct Case {
        int x1, y1, x2, y2;
        std::size_t visible;
    };
    const Case cases[] = {
        {-100, -30, 1100, 330, 640},    // crosses the whole width
        {320, -500, 320, 900, 350},     // crosses the whole height
        {INT_MIN, 5, INT_MAX, 5, 640},  // ends as far off as numbers go
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 350},
        {-50, -50, -1, 400, 0},     // wholly left of the screen
        {639, 349, 2000, 2000, 1},  // only its first pixel shows
    };
    for (const Case& c : cases) {
        fb = Framebuffer();
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        kit::drawLine(fb, c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_EQ(pixelsOf(fb, 1).size(), c.visible);
        expectNearIdealLine(fb, c.x1, c.y1, c.x2, c.y2);
    }
}

TEST_F(GraphicsTest, BoxesAndFilledBoxesCoverTheirCorners)
{
    struct Case {
        int x1, y1, x2, y2;
        int left, top, right, bottom;  // the part on screen
    };
    const Case cases[] = {
        {102, 293, 167, 307, 102, 293, 167, 307},
        {167, 307, 102, 293, 102, 293, 167, 307},
        {5, 9, 5, 9, 5, 9, 5, 9},
        {-10, -10, 5, 5, 0, 0, 5, 5},
        {630, 340, 700, 400, 630, 340, 639, 349},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        fb = Framebuffer();
        kit::drawBox(fb, c.x1, c.y1, c.x2, c.y2, 3);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool onOutline = (x == std::min(c.x1, c.x2) || x == std::max(c.x1, c.x2) ||
                                        y == std::min(c.y1, c.y2) || y == std::max(c.y1, c.y2)) &&
                                       x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                ASSERT_EQ(fb.at(x, y), onOutline ? 3 : 0) << x << "," << y;
            }
        }
        fb = Framebuffer();
        kit::fillBox(fb, c.x1, c.y1, c.x2, c.y2, 19);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                ASSERT_EQ(fb.at(x, y), inside ? 3 : 0) << x << "," << y;
            }
        }
    }
}

TEST_F(GraphicsTest, PointsAndClearScreenUseTheColourModulo16)
{
    kit::clearScreen(fb, 23);
    EXPECT_EQ(pixelsOf(fb, 7).size(), static_cast<std::size_t>(W * H));
    kit::drawPoint(fb, 639, 349, 20);
    kit::drawPoint(fb, 640, 349, 1);
    kit::drawPoint(fb, -1, 0, 1);
    EXPECT_EQ(pixelsOf(fb, 4), (std::vector<Point>{{639, 349}}));
    EXPECT_TRUE(pixelsOf(fb, 1).empty());
}

TEST_F(GraphicsTest, FloodFillStopsAtTheBorderColourOnly)
{
    kit::drawBox(fb, 10, 10, 30, 20, 1);
    kit::drawLine(fb, 12, 12, 28, 18, 5);  // another colour inside is repainted
    kit::fillBox(fb, 40, 40, 50, 50, 5);   // and outside the box stays
    kit::floodFill(fb, 15, 15, 2, 1);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool inside = x > 10 && x < 30 && y > 10 && y < 20;
            const bool outline = !inside && x >= 10 && x <= 30 && y >= 10 && y <= 20;
            const bool square = x >= 40 && x <= 50 && y >= 40 && y <= 50;
            const int expected = inside ? 2 : outline ? 1 : square ? 5 : 0;
            ASSERT_EQ(fb.at(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(GraphicsTest, FloodFillIsHeldByDiagonalLines)
{
    // A diagonal touches its neighbours only by corners; the fill must not
    // slip through between them.
    kit::drawLine(fb, 0, 0, 349, 349, 1);
    kit::floodFill(fb, 300, 10, 6, 1);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int expected = x == y ? 1 : x > y ? 6 : 0;
            ASSERT_EQ(fb.at(x, y), expected) << x << "," << y;
        }
    }
}

TEST_F(GraphicsTest, FloodFillWindsThroughAMaze)
{
    // Walls from alternate edges make a corridor that doubles back on every
    // wall: the fill has to go up, down, left and right to reach the end.
    for (int x = 20; x < W; x += 20) {
        const bool fromTop = (x / 20) % 2 == 1;
        kit::drawLine(fb, x, fromTop ? 0 : 10, x, fromTop ? H - 11 : H - 1, 9);
    }
    kit::floodFill(fb, W - 1, H - 1, 3, 9);
    EXPECT_EQ(pixelsOf(fb, 0).size(), 0u);
    EXPECT_EQ(fb.at(0, 0), 3);
}

TEST_F(GraphicsTest, FloodFillEndsWhateverTheColoursAround)
{
    struct Case {
        const char* what;
        int x, y, colour, border;
        int insideAfter;  // the box's inside; the rest of the screen keeps its colour
    };
    const Case cases[] = {
        {"fill in the colour already there", 20, 20, 0, 1, 0},
        {"fill in the border colour", 20, 20, 1, 1, 1},
        {"seed on the border", 10, 15, 2, 1, 0},
        {"seed off the screen", -1, 20, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fb = Framebuffer();
        kit::drawBox(fb, 10, 10, 30, 30, 1);
        kit::floodFill(fb, c.x, c.y, c.colour, c.border);
        EXPECT_EQ(fb.at(20, 20), c.insideAfter);
        EXPECT_EQ(pixelsOf(fb, c.insideAfter == 1 ? 1 : 0).size(), c.insideAfter == 1 ? 21u * 21u : W * H - 80u);
    }
}

TEST_F(GraphicsTest, FloodFillMatchesAPlainSearchOnAClutteredScreen)
{
    // Every pixel of colour 15 in the pattern is a wall; between them run
    // narrow, winding passages.
    paintPattern(fb);
    Framebuffer expected = fb;
    std::vector<bool> seen(W * H, false);
    std::vector<Point> todo{{3, 3}};
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        if (!Framebuffer::contains(p.x, p.y) || seen[p.y * W + p.x] || expected.at(p.x, p.y) == 15) continue;
        seen[p.y * W + p.x] = true;
        expected.set(p.x, p.y, 12);
        todo.insert(todo.end(), {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}});
    }
    ASSERT_NE(expected.at(3, 3), fb.at(3, 3));

    kit::floodFill(fb, 3, 3, 12, 15);
    EXPECT_TRUE(sameBytes(fb.pixels(), expected.pixels()));
}

TEST_F(GraphicsTest, BulkDrawingMarksTheFrameChanged)
{
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"clear", [&] { kit::clearScreen(fb, 1); }},
        {"box", [&] { kit::drawBox(fb, 1, 1, 9, 9, 2); }},
        {"filled box", [&] { kit::fillBox(fb, 1, 1, 9, 9, 3); }},
        {"fill", [&] { kit::floodFill(fb, 5, 5, 4, 2); }},
        {"line", [&] { kit::drawLine(fb, 0, 0, 9, 0, 5); }},
        {"text", [&] { kit::drawText(fb, 3, 3, 6, "A"); }},
    };
    for (const auto& [what, draw] : operations) {
        const auto before = fb.generation();
        draw();
        EXPECT_NE(fb.generation(), before) << what;
    }
}

// --- text ---------------------------------------------------------------

// The glyph's rows drawn at (x, y): colour where a bit is set, else what was there.
void expectGlyph(const Framebuffer& fb, const Framebuffer& before, int x, int y, std::span<const std::uint8_t> rows,
                 int colour)
{
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool set = rows[row] & (0x80 >> bit);
            ASSERT_EQ(fb.at(x + bit, y + row), set ? colour : before.at(x + bit, y + row))
                << "glyph pixel " << bit << "," << row << " at " << x << "," << y;
        }
    }
}

std::span<const std::uint8_t> glyph8x14(unsigned char c)
{
    return kit::font8x14().subspan(c * 14u, 14);
}
std::span<const std::uint8_t> glyph8x8(unsigned char c)
{
    return kit::font8x8().subspan(c * 8u, 8);
}

TEST_F(GraphicsTest, RomFontsHoldTheGlyphsTheGameDrawsWith)
{
    // The full block fills its whole cell: the title bar and the swatches are made of it.
    EXPECT_TRUE(everyRowIs(glyph8x14(219), 0xFF));
    EXPECT_TRUE(everyRowIs(glyph8x8(219), 0xFF));
    EXPECT_TRUE(everyRowIs(glyph8x14(' '), 0));
    // The triangles of a peg point outward: ► has its tip on the right, ◄ on the left.
    const auto widest = [](std::span<const std::uint8_t> rows) { return *std::max_element(rows.begin(), rows.end()); };
    EXPECT_EQ(widest(glyph8x14(0x10)) & 0x80, 0x80);
    EXPECT_EQ(widest(glyph8x14(0x11)) & 0x02, 0x02);
    EXPECT_FALSE(sameBytes(glyph8x8('A'), glyph8x14('A').subspan(0, 8)));
}

TEST_F(GraphicsTest, TextSetsOnlyGlyphPixelsOfItsCells)
{
    paintPattern(fb);
    const Framebuffer before = fb;
    kit::drawText(fb, 3, 4, 21,
                  ""
                  "5");
    expectGlyph(fb, before, 24, 28, glyph8x14(0x11), 5);
    expectGlyph(fb, before, 32, 28, glyph8x14('5'), 5);
    expectGlyph(fb, before, 40, 28, glyph8x14(0x10), 5);
    kit::fillBox(fb, 24, 28, 47, 41, 0);
    Framebuffer outside = before;
    kit::fillBox(outside, 24, 28, 47, 41, 0);
    EXPECT_TRUE(sameBytes(fb.pixels(), outside.pixels()));
}

TEST_F(GraphicsTest, ExclusiveOrTextDrawnTwiceLeavesNoTrace)
{
    paintPattern(fb);
    const Framebuffer before = fb;
    kit::drawText(fb, 25, 78, 128 + 16 + 5, "<?>X");  // runs off the right edge
    for (int row = 0; row < 14; ++row) {
        for (int bit = 0; bit < 8; ++bit) {
            const int x = 8 * 77 + 8 + bit, y = 14 * 24 + row;  // the '?'
            const bool set = glyph8x14('?')[row] & (0x80 >> bit);
            ASSERT_EQ(fb.at(x, y), set ? before.at(x, y) ^ 5 : before.at(x, y));
        }
    }
    kit::drawText(fb, 25, 78, 128 + 16 + 5, "<?>X");
    EXPECT_TRUE(sameBytes(fb.pixels(), before.pixels()));
}

TEST_F(GraphicsTest, PixelTextDrawsTheChosenFontAndHeight)
{
    struct Case {
        int font, glyphHeight;
        bool small;  // the 8 x 8 font
        int rows;
    };
    const Case cases[] = {{3, 8, true, 8},    {3, 5, true, 5},    {3, 14, true, 8},
                          {1, 14, false, 14}, {0, 10, false, 10}, {3, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.font << ", height " << c.glyphHeight);
        fb = Framebuffer();
        kit::fillBox(fb, 0, 100, 639, 130, 11);
        const Framebuffer before = fb;
        kit::drawPixelText(fb, 103, 216, 1, c.font, c.glyphHeight, " 7");
        const auto glyph = c.small ? glyph8x8('7') : glyph8x14('7');
        expectGlyph(fb, before, 224, 103, glyph.subspan(0, c.rows), 1);
        std::size_t bits = 0;
        for (std::uint8_t row : glyph.subspan(0, c.rows)) bits += std::popcount(row);
        EXPECT_EQ(pixelsOf(fb, 1).size(), bits);
    }
}

TEST_F(GraphicsTest, PixelTextClipsAtTheBottomEdge)
{
    const std::string line(90, '\xDB');
    kit::drawPixelText(fb, 346, 0, 9, 3, 8, line);
    EXPECT_EQ(pixelsOf(fb, 9).size(), static_cast<std::size_t>(W * 4));
}

TEST_F(GraphicsTest, TitleBarCentresItsText)
{
    struct Case {
        std::string text;
        int column;
    };
    const Case cases[] = {
        {"Q U I N T A R A    V E R S I O N   2 . 0", 21},
        {"X", 40},
        {"XY", 40},
        {std::string(80, 'X'), 1},
        {std::string(95, 'X'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fb = Framebuffer();
        kit::drawTitleBar(fb, 6, 20, c.text);
        Framebuffer expected;
        kit::fillBox(expected, 0, 0, 639, 13, 6);
        kit::drawText(expected, 1, c.column, 4, c.text);
        EXPECT_TRUE(sameBytes(fb.pixels(), expected.pixels()));
    }
}

// --- the board's bevel ---------------------------------------------------

// Everything of the board's frame up to its flood fills, in the board
// window as the game opens it.
void drawBoardFrame(kit::WindowStack& windows, Framebuffer& fb)
{
    windows.open(2, 2, 21, 74, 4, "");
    for (int y : {27, 41, 321}) kit::drawLine(fb, 20, y, 604, y, 0);
    for (int k = 1; k <= 19; ++k) {
        for (int x = 20; x <= 604; x += 2) kit::drawPoint(fb, x, 14 * k + 41, 8);
    }
    kit::fillBox(fb, 12, 42, 203, 319, 7);
    for (int x : {20, 204, 244, 428, 516, 604}) kit::drawLine(fb, x, 27, x, 320, 0);
    kit::drawLine(fb, 11, 17, 20, 27, 0);
    kit::drawLine(fb, 11, 332, 20, 321, 0);
    kit::drawLine(fb, 604, 27, 612, 17, 0);
    kit::drawLine(fb, 604, 321, 612, 332, 0);
    kit::drawBox(fb, 11, 17, 612, 332, 0);
}

TEST_F(GraphicsTest, BoardBevelFillsStayInTheirTrapezoids)
{
    struct Trapezoid {
        const char* side;
        Point seed;
        int left, top, right, bottom;  // bounds of the trapezoid's inside
        Point far;                     // a pixel at its other end
        int boardColour;
    };
    const Trapezoid trapezoids[] = {
        {"top", {17, 19}, 12, 18, 611, 26, {600, 18}, 8},
        {"left", {13, 28}, 12, 18, 19, 331, {12, 325}, 8},
        {"right", {609, 25}, 605, 18, 611, 331, {605, 320}, 15},
        {"bottom", {19, 328}, 12, 322, 611, 331, {605, 331}, 15},
    };
    paintPattern(fb);
    kit::WindowStack windows(fb);
    windows.setShadow(true, 8, 8);
    drawBoardFrame(windows, fb);
    const Framebuffer board = fb;
    for (const Trapezoid& t : trapezoids) {
        SCOPED_TRACE(t.side);
        fb = board;
        kit::floodFill(fb, t.seed.x, t.seed.y, 13, 0);
        EXPECT_EQ(fb.at(t.far.x, t.far.y), 13);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (fb.at(x, y) == board.at(x, y)) continue;
                ASSERT_TRUE(x >= t.left && x <= t.right && y >= t.top && y <= t.bottom) << x << "," << y;
            }
        }
    }

    // All four in the board's colours, as the board draws them.
    fb = board;
    for (const Trapezoid& t : trapezoids) kit::floodFill(fb, t.seed.x, t.seed.y, t.boardColour, 0);
    EXPECT_EQ(fb.at(300, 20), 8);
    EXPECT_EQ(fb.at(14, 170), 8);
    EXPECT_EQ(fb.at(608, 170), 15);
    EXPECT_EQ(fb.at(300, 329), 15);
}

}  // namespace
