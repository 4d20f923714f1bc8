// SPDX-License-Identifier: GPL-2.0-or-later
// The rules at F1 over the menu bar: a wait like the others, so Alt+X leaves
// the program from it, and every page turned brings the bar back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/RunProgram.h"
#include "tests/support/TestHost.h"

namespace {

using tests::runProgram;
using tests::TestHost;

TEST(Rules, AltXInTheRulesLeavesTheProgramWithTheSettingsSaved)
{
    TestHost host("wait 0.5\nkey f1\nwait 0.5\nkey space\nwait 0.5\nkey alt+x\nwait 1\n");
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_EQ(host.written, std::vector<std::string>{"/q/QUINTAR.INI"});
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"/q/QUINTAR.004", "/q/QUINTAR.005"}));
}

TEST(Rules, TheLastPageClosesThemAndTheBarGoesOn)
{
    // Four pages, each turned by a key; then S and 1 start a game, and
    // Esc gives it up: its solution is the end-of-game sound's moment.
    TestHost host(
        "wait 0.5\nkey f1\nwait 0.5\nkey space\nwait 0.5\nkey x\nwait 0.5\nkey a\nwait 0.5\nkey enter\nwait 0.5\n"
        "key s\nkey 1\nwait 1\nkey esc\nwait 1\n");
    EXPECT_THROW(runProgram(host), kit::ProgramReset);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"/q/QUINTAR.004", "/q/QUINTAR.008"}));
}

}  // namespace
