// SPDX-License-Identifier: GPL-2.0-or-later
// The record file's format and the figures the record window shows.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "shell/Record.h"

namespace shell {
namespace {

// Checks that writeRecord gives exactly the bytes of the file format, that readRecord turns them
// back into equal games or refuses the text as a whole, and that figuresOf adds up the games of
// one level or of both. The tests share no state, so their order is free.
std::vector<std::uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(Record, WrittenGamesReadBackAsTheyWere)
{
    const std::vector<RecordedGame> games{
        {1995, 3, 7, 9, 31, 1, GameEnd::Solved, 7, false},
        {1999, 12, 31, 23, 59, 2, GameEnd::GivenUp, 0, true},
        {2027, 1, 3, 0, 0, 2, GameEnd::Lost, 20, false},
    };
    const std::vector<std::uint8_t> file = writeRecord(games);
    // Padding counts here, since the bytes are compared: month 3, day 7 and hour 9 come out as 03,
    // 07 and 09.
    EXPECT_EQ(std::string(file.begin(), file.end()),
              "QUINTARA RECORD 1\r\n1995-03-07 09:31 1 solved 7 -\r\n1999-12-31 23:59 2 given-up 0 help\r\n"
              "2027-01-03 00:00 2 lost 20 -\r\n");
    EXPECT_EQ(readRecord(file), games);
    // Line ends of a Linux editor read too.
    EXPECT_EQ(readRecord(bytes("QUINTARA RECORD 1\n1995-03-07 09:31 1 solved 7 -\n")),
              (std::vector<RecordedGame>{games[0]}));
    // A header without games is a valid, empty record; an optional without a value would not equal
    // the empty vector.
    EXPECT_EQ(readRecord(bytes("QUINTARA RECORD 1\r\n")), std::vector<RecordedGame>{});
}

TEST(Record, AFileOutsideTheFormatIsNone)
{
    // The tries must suit the end: solved is refused with 0 and with 21, lost with 19 though 20
    // reads above, given-up with 20. One bad line costs the whole file, not just its game.
    for (const std::string_view text : {
             "",
             "QUINTARA RECORD 2\r\n",
             "QUINTARA RECORD 1",                                       // no line end
             "QUINTARA RECORD 1\r\n1995-03-07 09:31 1 solved 7 -",      // the last line unended
             "QUINTARA RECORD 1\r\n1995-03-07 09:31 3 solved 7 -\r\n",  // level 3
             "QUINTARA RECORD 1\r\n1995-03-07 09:31 1 solved 0 -\r\n",  // solved without a try
             "QUINTARA RECORD 1\r\n1995-03-07 09:31 1 solved 21 -\r\n",
             "QUINTARA RECORD 1\r\n1995-03-07 09:31 1 lost 19 -\r\n",
             "QUINTARA RECORD 1\r\n1995-03-07 09:31 1 given-up 20 -\r\n",
             "QUINTARA RECORD 1\r\n1995-13-07 09:31 1 solved 7 -\r\n",
             "QUINTARA RECORD 1\r\n1995-03-07 24:31 1 solved 7 -\r\n",
             "QUINTARA RECORD 1\r\n1995-03-07 09:31 1 solved +7 -\r\n",
             "QUINTARA RECORD 1\r\n1995-03-07 09:31 1 solved 7 yes\r\n",
             "QUINTARA RECORD 1\r\n1995-03-07  09:31 1 solved 7 -\r\n",  // two blanks
             "QUINTARA RECORD 1\r\n1995-03-07 09:31 1 won 7 -\r\n",
             "QUINTARA RECORD 1\r\n\r\n",
         }) {
        EXPECT_FALSE(readRecord(bytes(text)).has_value()) << text;
    }
}

TEST(Record, FiguresCountEachLevelBothAndTheGamesWithHelpApart)
{
    const auto game = [](int level, GameEnd end, int tries, bool help = false) {
        // With one date for all games, only their place in the list can set the runs.
        return RecordedGame{2000, 1, 3, 12, 0, level, end, tries, help};
    };
    const std::vector<RecordedGame> games{
        game(1, GameEnd::Solved, 7),  game(1, GameEnd::Solved, 5), game(2, GameEnd::Solved, 9),
        game(1, GameEnd::GivenUp, 3), game(2, GameEnd::Lost, 20),  game(1, GameEnd::Solved, 4, true),
        game(1, GameEnd::Solved, 6),  game(2, GameEnd::Solved, 5),
    };
    // Level 1 without help leaves 7, 5, a given-up game and 6: 7 + 5 + 6 = 18 tries, and the
    // given-up game cuts the run of two. If the helped game counted, the current run would be 2.
    const RecordFigures one = figuresOf(games, 1, false);
    EXPECT_EQ(one.played, 4);
    EXPECT_EQ(one.solved, 3);
    EXPECT_EQ(one.givenUp, 1);
    EXPECT_EQ(one.lost, 0);
    EXPECT_EQ(one.triesOfSolved, 18);
    EXPECT_EQ(one.best, 5);
    EXPECT_EQ(one.currentRun, 1);
    EXPECT_EQ(one.longestRun, 2);
    // Level 0 takes both levels: 7, 5 and 9 make the run of three, the given-up and lost games end
    // it, then 6 and 5 make the current two.
    const RecordFigures both = figuresOf(games, 0, false);
    EXPECT_EQ(both.played, 7);
    EXPECT_EQ(both.solved, 5);
    EXPECT_EQ(both.currentRun, 2);
    EXPECT_EQ(both.longestRun, 3);
    EXPECT_EQ(both.solvedIn[4], 2);  // two games in 5 tries
    EXPECT_EQ(both.solvedIn[3], 0);  // the one in 4 had help
    const RecordFigures helped = figuresOf(games, 0, true);
    EXPECT_EQ(helped.played, 1);
    EXPECT_EQ(helped.solved, 1);
}

}  // namespace
}  // namespace shell
