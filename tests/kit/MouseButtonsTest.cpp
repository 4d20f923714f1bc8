// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/Input.h"

namespace {

using kit::LeftButton;
using kit::MouseButtons;
using kit::RightButton;

// One case: events at moments of the game's clock ("p" press left, "P" press
// right, "r" release left, "R" release right, "s" the screen settles), and
// the state read at given moments.
struct Event {
    std::uint64_t ms;
    // Several letters happen at the same moment and are applied from left to right, so "pr" is a
    // press and a release within one millisecond.
    std::string what;
};
// Reads must be listed in rising order of time, as the events applied for one read are not taken
// back for the next.
struct Read {
    std::uint64_t ms;
    int buttons;
};
struct TimeCase {
    const char* name;
    std::vector<Event> events;
    std::vector<Read> reads;
};

TEST(MouseButtons, APressShowsForTheShortestPressFromItsArrivalOrWhileHeld)
{
    constexpr std::uint64_t Shortest = MouseButtons::ShortestPressMs;
    // The case times rely on these bounds too: a release at 1010 falls inside a press of at least
    // 30 ms, and the second tap at 1120 comes after one of at most 100 ms has run out.
    static_assert(Shortest >= 30 && Shortest <= 100, "a finger's quick tap");
    for (const TimeCase& c : {
             TimeCase{"tap",
                      {{1000, "pr"}},
                      {{999, 0}, {1000, LeftButton}, {1000 + Shortest - 1, LeftButton}, {1000 + Shortest, 0}}},
             TimeCase{"held longer than the shortest press",
                      {{1000, "p"}, {1100, "r"}},
                      {{1000 + Shortest, LeftButton}, {1099, LeftButton}, {1100, 0}}},
             TimeCase{"released soon after its arrival",
                      {{1000, "p"}, {1010, "r"}},
                      {{1011, LeftButton}, {1000 + Shortest, 0}}},
             TimeCase{"made and let go unread: gone", {{1000, "p"}, {1100, "r"}}, {{1200, 0}}},
             TimeCase{"two buttons tapped", {{1000, "prPR"}}, {{1001, LeftButton | RightButton}, {1000 + Shortest, 0}}},
             TimeCase{"right tapped while left is held",
                      {{1000, "p"}, {2000, "PR"}},
                      {{2001, LeftButton | RightButton}, {2000 + Shortest, LeftButton}}},
             TimeCase{"a second tap shows from its own arrival",
                      {{1000, "pr"}, {1120, "pr"}},
                      {{1000 + Shortest, 0}, {1120, LeftButton}, {1120 + Shortest, 0}}},
             TimeCase{"a settled screen passes a tap on no further", {{1000, "pr"}, {1001, "s"}}, {{1001, 0}}},
             TimeCase{"a held button outlasts the settling", {{1000, "p"}, {1001, "s"}}, {{1001, LeftButton}}},
         }) {
        MouseButtons buttons;
        std::vector<int> got;
        std::vector<int> wanted;
        std::size_t next = 0;
        for (const Read& read : c.reads) {
            // Applies the events up to and including the moment of the read. A press at 1000 thus
            // shows in a read at 1000 but not in one at 999.
            for (; next < c.events.size() && c.events[next].ms <= read.ms; ++next) {
                for (const char e : c.events[next].what) {
                    if (e == 'p') buttons.press(LeftButton, c.events[next].ms);
                    if (e == 'P') buttons.press(RightButton, c.events[next].ms);
                    if (e == 'r') buttons.release(LeftButton);
                    if (e == 'R') buttons.release(RightButton);
                    if (e == 's') buttons.settle();
                }
            }
            got.push_back(buttons.at(read.ms));
            wanted.push_back(read.buttons);
        }
        EXPECT_EQ(got, wanted) << c.name;
    }
}

TEST(MouseButtons, CountsPressesAndReleasesPerButtonUntilTaken)
{
    MouseButtons buttons;
    buttons.press(LeftButton, 0);
    buttons.press(LeftButton, 1);  // still down: no second press
    // The left button ends up with two presses and two releases.
    buttons.release(LeftButton);
    buttons.press(LeftButton, 2);
    buttons.release(LeftButton);
    buttons.release(RightButton);  // never down: no release
    EXPECT_EQ(buttons.held(), 0);
    // The last press came at 2, so at 3 it still shows although held() is already 0.
    EXPECT_EQ(buttons.at(3), LeftButton) << "the quick press shows on";
    // Asking for the right button must leave the left one's count alone; the next line still finds
    // both presses.
    EXPECT_EQ(buttons.takePresses(RightButton), 0);
    // The mask adds up the buttons it names. Taking clears the counts, so the same question then
    // gives 0.
    EXPECT_EQ(buttons.takePresses(LeftButton | RightButton), 2);
    EXPECT_EQ(buttons.takePresses(LeftButton), 0);
    // Releases are counted apart from presses and are still here after the presses were taken.
    EXPECT_EQ(buttons.takeReleases(LeftButton), 2);
    // hold() counts as a press as well as leaving the button down.
    buttons.hold(RightButton, 10);
    EXPECT_EQ(buttons.held(), RightButton);
    EXPECT_EQ(buttons.takePresses(RightButton), 1);
    // Clears a button that is still held: without the reset, the right one would show at 10.
    buttons.reset();
    EXPECT_EQ(buttons.at(10), 0);
}

}  // namespace
