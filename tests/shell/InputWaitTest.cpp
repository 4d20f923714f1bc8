// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "kit/Kit.h"
#include "shell/InputWait.h"
#include "shell/Program.h"
#include "tests/support/TestHost.h"

namespace {

using tests::TestHost;

enum class Outcome { Returns, Exits, KeepsWaiting };

struct WaitCase {
    const char* script;
    Outcome outcome;
};

TEST(WaitForKeyOrClick, EndsOnAnyKeyOrButtonAndLeavesOnAltX)
{
    for (const WaitCase& c : {
             WaitCase{"wait 0.2\nkey space\nwait 5\n", Outcome::Returns},
             WaitCase{"wait 0.2\nkey up\nwait 5\n", Outcome::Returns},
             WaitCase{"wait 0.2\npress left\nwait 5\n", Outcome::Returns},
             WaitCase{"wait 0.2\ntap 5 5 right\nwait 5\n", Outcome::Returns},
             // A button already down when the wait begins does not end it; a
             // new press does, of that button or of another.
             WaitCase{"press right\nwait 5\n", Outcome::KeepsWaiting},
             WaitCase{"press right\nwait 0.2\nrelease right\nwait 5\n", Outcome::KeepsWaiting},
             WaitCase{"press right\nwait 0.2\nrelease right\ntap 5 5 right\nwait 5\n", Outcome::Returns},
             WaitCase{"press right\nwait 0.2\npress left\nwait 5\n", Outcome::Returns},
             WaitCase{"wait 0.2\nkey alt+x\nwait 5\n", Outcome::Exits},
             // A key typed before the wait is emptied out of the buffer...
             WaitCase{"key space\nwait 5\n", Outcome::KeepsWaiting},
             // ...yet stays the last key taken when a click ends the wait.
             WaitCase{"key alt+x\nwait 0.2\nclick 5 5\nwait 5\n", Outcome::Exits},
             WaitCase{"key alt+x\nwait 0.2\nkey a\nwait 5\n", Outcome::Returns},
         }) {
        TestHost host(c.script, "/q/QUINTAR");
        kit::Kit kit(host);
        shell::Program program(kit);
        kit.startGraphics();
        switch (c.outcome) {
            case Outcome::Returns:
                EXPECT_NO_THROW(shell::waitForKeyOrClick(program, 0, 1, 0)) << c.script;
                break;
            case Outcome::Exits:
                EXPECT_THROW(shell::waitForKeyOrClick(program, 0, 1, 0), shell::ExitRequested) << c.script;
                break;
            case Outcome::KeepsWaiting:
                // The script runs out while the wait goes on.
                EXPECT_THROW(shell::waitForKeyOrClick(program, 0, 1, 0), kit::ProgramReset) << c.script;
                break;
        }
    }
}

// The pixels of colour `colour` in text row `row`.
int pixelsInRow(const kit::Framebuffer& fb, int row, int colour)
{
    int count = 0;
    for (int y = 14 * (row - 1); y < 14 * row; ++y) {
        for (int x = 0; x < kit::Framebuffer::Width; ++x) count += fb.at(x, y) == colour;
    }
    return count;
}

TEST(WaitForKeyOrClick, DrawsThePromptOnlyOnARealRow)
{
    for (int row : {0, -1, 3}) {
        TestHost host("wait 0.2\nkey space\nwait 5\n", "/q/QUINTAR");
        kit::Kit kit(host);
        shell::Program program(kit);
        kit.startGraphics();
        shell::waitForKeyOrClick(program, row, 15, 4);
        int total = 0;
        for (int r = 1; r <= 25; ++r) total += pixelsInRow(kit.screen(), r, 4);
        EXPECT_EQ(total > 0, row == 3) << row;
        if (row == 3) {
            EXPECT_EQ(pixelsInRow(kit.screen(), 3, 4), total);
        }
    }
}

}  // namespace
