// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/Windows.h"

namespace {

using kit::Framebuffer;
constexpr int W = Framebuffer::Width;
constexpr int H = Framebuffer::Height;

bool samePixels(const Framebuffer& a, const Framebuffer& b)
{
    return std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin(), b.pixels().end());
}

struct Box {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

class WindowsTest : public ::testing::Test {
protected:
    WindowsTest()
    {
        // Every pixel differs from its neighbours, so a restore that is off
        // by one pixel or one row shows.
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) fb.set(x, y, (x * 7 + y * 3) % 16);
        }
    }

    std::unique_ptr<Framebuffer> screen = std::make_unique<Framebuffer>();
    Framebuffer& fb = *screen;
    kit::WindowStack windows{fb};
};

struct Opening {
    int row, column, lines, width, type;
    std::string title;
    bool shadow;
};

const Opening Openings[] = {
    {2, 2, 21, 74, 4, "", true},          // the board
    {5, 11, 15, 59, 6, "", true},         // the copyright screen, over it
    {9, 23, 2, 17, 1, "JA/NEIN", false},  // a list with a title and no shadow
    {20, 70, 10, 20, 1, "", true},        // hanging over the right and bottom edges
    {30, 90, 3, 3, 1, "", true},          // wholly off the screen
    {0, -3, 1, 5, 1, "X", true},          // over the top left corner
};

TEST_F(WindowsTest, ClosingGivesBackEveryPixelNewestFirst)
{
    std::vector<Framebuffer> before;
    for (const Opening& o : Openings) {
        before.push_back(fb);
        windows.setShadow(o.shadow, 8, 8);
        windows.open(o.row, o.column, o.lines, o.width, o.type, o.title);
    }
    EXPECT_EQ(windows.depth(), static_cast<int>(std::size(Openings)));
    while (!before.empty()) {
        windows.close(1);
        EXPECT_TRUE(samePixels(fb, before.back())) << "after closing window " << before.size();
        before.pop_back();
    }
    EXPECT_EQ(windows.depth(), 0);
}

TEST_F(WindowsTest, CloseCountsFromTheNewest)
{
    struct Case {
        int n;
        int left;  // windows still open
    };
    const Case cases[] = {{2, 1}, {3, 0}, {0, 0}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "close(" << c.n << ")");
        std::vector<Framebuffer> before;
        windows.setShadow(true, 8, 8);
        for (int i = 0; i < 3; ++i) {
            before.push_back(fb);
            windows.open(4 + 3 * i, 5 + 6 * i, 8, 30, 1, "");
        }
        windows.close(c.n);
        EXPECT_EQ(windows.depth(), c.left);
        EXPECT_TRUE(samePixels(fb, before[c.left]));
        windows.close(0);
        EXPECT_TRUE(samePixels(fb, before[0]));
    }
    windows.close(0);
    windows.close(2);
    EXPECT_EQ(windows.depth(), 0);
}

TEST_F(WindowsTest, BoardWindowLeavesTheBevelToTheBoard)
{
    const Framebuffer background = fb;
    windows.setShadow(true, 8, 8);
    windows.open(2, 2, 21, 74, 4, "");

    const Box frame{8, 14, 615, 335};
    const Box free{11, 17, 612, 332};  // where the board draws its own bevel
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool onFrame =
                frame.contains(x, y) && (x == frame.x1 || x == frame.x2 || y == frame.y1 || y == frame.y2);
            if (free.contains(x, y) || onFrame) {
                ASSERT_EQ(fb.at(x, y), onFrame ? 0 : 7) << x << "," << y;
            }
        }
    }
    // Two lines in the frame colour with the window colour between them.
    for (int x : {8, 10, 613, 615}) EXPECT_EQ(fb.at(x, 170), 0) << x;
    for (int x : {9, 614}) EXPECT_EQ(fb.at(x, 170), 7) << x;
    for (int y : {14, 16, 333, 335}) EXPECT_EQ(fb.at(300, y), 0) << y;

    // The shadow: 8 pixels right of the frame from 8 below its top, and 8
    // below it from 8 right of its left edge.
    const Box right{616, 22, 623, 343};
    const Box below{16, 336, 623, 343};
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (right.contains(x, y) || below.contains(x, y)) {
                ASSERT_EQ(fb.at(x, y), 8) << x << "," << y;
            } else if (!frame.contains(x, y)) {
                ASSERT_EQ(fb.at(x, y), background.at(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(WindowsTest, FrameTypesDrawSingleOrDoubleLines)
{
    struct Case {
        int type;
        bool doubleLine;
    };
    const Case cases[] = {{0, false}, {1, false}, {3, false}, {4, true}, {6, true}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        windows.setStyle({.interior = 3, .frame = 14, .titleText = 11, .titleBackground = 1});
        windows.open(5, 11, 6, 20, c.type, "");
        // Frame cells rows 5 to 12, columns 11 to 32: pixels 80..255 x 56..167.
        EXPECT_EQ(fb.at(80, 100), 14);
        EXPECT_EQ(fb.at(255, 100), 14);
        EXPECT_EQ(fb.at(150, 56), 14);
        EXPECT_EQ(fb.at(150, 167), 14);
        EXPECT_EQ(fb.at(81, 100), 3);
        EXPECT_EQ(fb.at(82, 100), c.doubleLine ? 14 : 3);
        EXPECT_EQ(fb.at(150, 165), c.doubleLine ? 14 : 3);
        EXPECT_EQ(fb.at(83, 100), 3);
        EXPECT_EQ(fb.at(256, 100), (256 * 7 + 100 * 3) % 16) << "no shadow unless switched on";
        windows.close(1);
    }
}

TEST_F(WindowsTest, TitleStandsCentredOnTheTopFrameRow)
{
    struct Case {
        const char* title;
        int width;
        int firstColumn, lastColumn;  // the title's cells
    };
    const Case cases[] = {
        {"ABC", 20, 19, 21},        // interior columns 11 to 30
        {"JA/NEIN", 8, 11, 17},     // as wide as the window
        {"LONG TITLE", 4, 11, 14},  // cut to the window's width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        windows.open(5, 10, 3, c.width, 1, c.title);
        const auto coloursOfCell = [&](int column) {
            std::set<int> colours;
            for (int y = 14 * 4; y < 14 * 5; ++y) {
                for (int x = 8 * (column - 1); x < 8 * column; ++x) colours.insert(fb.at(x, y));
            }
            return colours;
        };
        for (int column = c.firstColumn; column <= c.lastColumn; ++column) {
            EXPECT_EQ(coloursOfCell(column), (std::set<int>{1, 11})) << "column " << column;
        }
        EXPECT_FALSE(coloursOfCell(c.firstColumn - 1).contains(11));
        EXPECT_FALSE(coloursOfCell(c.lastColumn + 1).contains(11));
        windows.close(1);
    }
}

}  // namespace
