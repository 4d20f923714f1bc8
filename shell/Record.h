// SPDX-License-Identifier: GPL-2.0-or-later
// The player's record: every game that came to an end, in the order played,
// its file format, and the figures the record window shows.
//
// The file (ProgramName + ".REC", where the settings file lives) is text in
// code page 437, lines ended by CR LF (a bare LF reads too):
//
//   QUINTARA RECORD 1
//   1995-03-07 09:31 1 solved 7 -
//   1995-03-07 09:40 2 given-up 3 help
//   1995-03-07 09:52 2 lost 20 -
//
// The first line names the format and its version. Each further line is one
// game: the local date and time it ended, its level (1 or 2), how it ended
// (solved, given-up, lost), the rows scored (1 to 20 when solved, 0 to 19
// when given up, 20 when lost), and "help" when the help at F3 was shown in
// it, else "-". Fields are parted by one blank. A file that breaks any of
// this is read as none at all, and is never written over.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace shell {

enum class GameEnd { Solved, GivenUp, Lost };

struct RecordedGame {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0;
    int level = 1;
    GameEnd end = GameEnd::Solved;
    int tries = 0;  // the rows scored
    bool withHelp = false;
    friend bool operator==(const RecordedGame&, const RecordedGame&) = default;
};

// No record file is the game's beyond this size (about 200,000 games).
constexpr std::size_t MaxRecordBytes = 8 << 20;

// The games in the file, nullopt when it is none of this format.
std::optional<std::vector<RecordedGame>> readRecord(std::span<const std::uint8_t> file);
std::vector<std::uint8_t> writeRecord(std::span<const RecordedGame> games);

// The figures of the games of one level (0: both), with help or without.
struct RecordFigures {
    int played = 0;
    int solved = 0;
    int givenUp = 0;
    int lost = 0;
    int triesOfSolved = 0;  // summed, for the average
    int best = 0;           // fewest tries of a solved game, 0 for none
    int currentRun = 0;     // solved games in a row up to the last game
    int longestRun = 0;
    std::array<int, 20> solvedIn{};  // [t - 1]: games solved in t tries
};
RecordFigures figuresOf(std::span<const RecordedGame> games, int level, bool withHelp);

}  // namespace shell
