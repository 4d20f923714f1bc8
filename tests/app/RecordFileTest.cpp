// SPDX-License-Identifier: GPL-2.0-or-later
// The player's record file on the test machine: each game written the moment
// it ends, beside the settings; a file the game cannot read or write kept.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/RunProgram.h"
#include "tests/support/TestHost.h"

namespace {

using tests::runProgram;
using tests::TestHost;

constexpr const char* Record = "/q/QUINTAR.REC";
// A run started at 09:30:00 hides 8 7 2 6 3 in its first level-1 game.
constexpr const char* SolvedGame =
    "clock 1995-03-07 09:30:00\nwait 1\nkey s\nkey 1\nwait 0.5\n"
    "key 8\nkey 7\nkey 2\nkey 6\nkey 3\nwait 0.5\n";

std::string text(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(RecordFile, AGameSolvedAndThenEndedByAClosedWindowIsCounted)
{
    // The window closes under the solution, before the solved screen.
    TestHost host(SolvedGame);
    host.then("wait 1\n");
    host.closeAtMs = 3000;
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_EQ(text(host.files[Record]), "QUINTARA RECORD 1\r\n1995-03-07 09:30 1 solved 1 -\r\n");
    // Written before the settings, which wait for the exit sequence.
    EXPECT_EQ(host.written, (std::vector<std::string>{Record, "/q/QUINTAR.INI"}));
}

TEST(RecordFile, TwoGamesInARowAreBothKeptAfterTheOnesAlreadyThere)
{
    TestHost host(SolvedGame);
    host.files[Record] = {};
    const std::string before = "QUINTARA RECORD 1\r\n1990-01-01 08:00 2 lost 20 -\r\n";
    host.files[Record].assign(before.begin(), before.end());
    // The solution and the solved screen; then a level-2 game given up at
    // once, after F3 was asked.
    host.then(
        "key x\nwait 0.5\nkey x\nwait 0.5\nkey s\nkey 2\nwait 0.5\nkey f3\nwait 0.5\nkey esc\nwait 0.5\n"
        "key esc\nwait 0.5\nkey x\nwait 0.5\nkey alt+x\nwait 1\n");
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_EQ(text(host.files[Record]), before +
                                            "1995-03-07 09:30 1 solved 1 -\r\n"
                                            "1995-03-07 09:30 2 given-up 0 help\r\n");
}

TEST(RecordFile, AGarbledOrUnreadableFileIsKeptAndNeverWrittenOver)
{
    const std::string garbled = "QUINTARA RECORD 1\r\nnot a game\r\n";
    TestHost host(SolvedGame);
    host.files[Record].assign(garbled.begin(), garbled.end());
    host.then("key x\nwait 0.5\nkey x\nwait 0.5\nkey alt+x\nwait 1\n");
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_EQ(text(host.files[Record]), garbled);
    EXPECT_EQ(host.written, std::vector<std::string>{"/q/QUINTAR.INI"});

    TestHost locked(SolvedGame);
    locked.unreadable.insert(Record);
    locked.then("key x\nwait 0.5\nkey x\nwait 0.5\nkey alt+x\nwait 1\n");
    EXPECT_EQ(runProgram(locked), 0);
    EXPECT_EQ(locked.written, std::vector<std::string>{"/q/QUINTAR.INI"});
}

TEST(RecordFile, TheRecordLivesWhereThePlayersSettingsDo)
{
    // A system install: the program folder is not the player's; the place
    // of the player's own files is the machine's rule, Linux's or Windows'.
    TestHost host(SolvedGame, "/usr/games/QUINTAR");
    host.readOnlyFolders.insert("/usr/games/");
    host.environment = {{"HOME", "/home/p"}, {"APPDATA", "C:\\Users\\p\\AppData\\Roaming"}};
    host.then("key x\nwait 0.5\nkey x\nwait 0.5\nkey alt+x\nwait 1\n");
    EXPECT_EQ(runProgram(host), 0);
    ASSERT_EQ(host.written.size(), 2u);
    const std::string& settings = host.written[1];
    ASSERT_TRUE(settings.ends_with("QUINTAR.INI")) << settings;
    EXPECT_NE(settings, "/usr/games/QUINTAR.INI");
    EXPECT_EQ(host.written[0], settings.substr(0, settings.size() - 3) + "REC");
    ASSERT_FALSE(host.madeFolders.empty());
    EXPECT_TRUE(settings.starts_with(host.madeFolders.front())) << host.madeFolders.front();
}

}  // namespace
