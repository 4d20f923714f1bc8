// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/Input.h"

namespace {

using kit::LeftButton;
using kit::MouseButtons;
using kit::RightButton;

// One case: what the host does before each read ("p" press left, "P" press
// right, "r" release left, "R" release right, "-" nothing), and what the reads give.
struct ReadsCase {
    const char* name;
    std::vector<std::string> beforeEachRead;
    std::vector<int> reads;
};

TEST(MouseButtons, APressShowsToTwoReadsThoughItsReleaseCameWithIt)
{
    for (const ReadsCase& c : {
             ReadsCase{"tap", {"pr", "-", "-"}, {LeftButton, LeftButton, 0}},
             ReadsCase{"press read twice, then let go", {"p", "-", "r"}, {LeftButton, LeftButton, 0}},
             ReadsCase{"release after one read", {"p", "r", "-"}, {LeftButton, LeftButton, 0}},
             ReadsCase{"held on", {"p", "-", "-", "-"}, {LeftButton, LeftButton, LeftButton, LeftButton}},
             ReadsCase{
                 "two buttons tapped", {"prPR", "-", "-"}, {LeftButton | RightButton, LeftButton | RightButton, 0}},
             ReadsCase{"right tapped while left is held",
                       {"p", "-", "PR", "-", "-"},
                       {LeftButton, LeftButton, LeftButton | RightButton, LeftButton | RightButton, LeftButton}},
         }) {
        MouseButtons buttons;
        std::vector<int> reads;
        for (const std::string& events : c.beforeEachRead) {
            for (const char e : events) {
                if (e == 'p') buttons.press(LeftButton);
                if (e == 'P') buttons.press(RightButton);
                if (e == 'r') buttons.release(LeftButton);
                if (e == 'R') buttons.release(RightButton);
            }
            reads.push_back(buttons.read());
        }
        EXPECT_EQ(reads, c.reads) << c.name;
    }
}

TEST(MouseButtons, CountsPressesAndReleasesPerButtonUntilTaken)
{
    MouseButtons buttons;
    buttons.press(LeftButton);
    buttons.press(LeftButton);  // still down: no second press
    buttons.release(LeftButton);
    buttons.press(LeftButton);
    buttons.release(LeftButton);
    buttons.release(RightButton);  // never down: no release
    EXPECT_EQ(buttons.held(), 0);
    EXPECT_EQ(buttons.shown(), LeftButton) << "shown() is no read";
    EXPECT_EQ(buttons.takePresses(RightButton), 0);
    EXPECT_EQ(buttons.takePresses(LeftButton | RightButton), 2);
    EXPECT_EQ(buttons.takePresses(LeftButton), 0);
    EXPECT_EQ(buttons.takeReleases(LeftButton), 2);
    buttons.hold(RightButton);
    EXPECT_EQ(buttons.held(), RightButton);
    EXPECT_EQ(buttons.takePresses(RightButton), 1);
    buttons.reset();
    EXPECT_EQ(buttons.shown(), 0);
}

}  // namespace
