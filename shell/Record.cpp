// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/Record.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "shell/DecimalText.h"

namespace shell {

namespace {

// Turns the record file's bytes into a list of games and back, and sums up such a list for
// display. Reading is strict: readRecord cuts the file into lines, readGame checks each field and
// then whether the fields agree, and a single bad line refuses the whole file. writeRecord must
// therefore produce just what readGame accepts, so a change to the format has to be made on both
// sides.
constexpr std::string_view VersionLine = "QUINTARA RECORD 1";
constexpr std::string_view LineEnd = "\r\n";

struct EndName {
    GameEnd end;
    std::string_view name;
};
// Serves both directions, name to value and value to name. Each GameEnd needs its row here,
// because writeRecord uses the row it finds without a test.
constexpr std::array<EndName, 3> EndNames{{
    {GameEnd::Solved, "solved"},
    {GameEnd::GivenUp, "given-up"},
    {GameEnd::Lost, "lost"},
}};

// Exactly `digits` decimal digits, no sign, within [low, high].
std::optional<int> readField(std::string_view text, std::size_t digits, int low, int high)
{
    // Checked before the conversion, since from_chars would take a minus sign and would stop
    // quietly at the first other character.
    if (text.size() != digits || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::vector<std::string_view> fields(std::string_view line)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t blank = line.find(' ', start);
        // At the last field blank is npos, and substr cuts the huge length down to the rest of the
        // line. Two blanks in a row give an empty field, which readGame then refuses.
        parts.push_back(line.substr(start, blank - start));
        if (blank == std::string_view::npos) return parts;
        start = blank + 1;
    }
}

// Tests only the side that readField's range of 0 to 20 leaves open: solved in 0, given up after
// 20 and lost after 7 are all refused.
bool triesFitTheEnd(GameEnd end, int tries)
{
    switch (end) {
        case GameEnd::Solved:
            return tries >= 1;
        case GameEnd::GivenUp:
            return tries <= 19;
        case GameEnd::Lost:
            return tries == 20;
    }
    return false;
}

std::optional<RecordedGame> readGame(std::string_view line)
{
    const std::vector<std::string_view> part = fields(line);
    // The lengths are tested ahead of the separators, so that no index or substr below reaches
    // past its field.
    if (part.size() != 6 || part[0].size() != 10 || part[0][4] != '-' || part[0][7] != '-' || part[1].size() != 5 ||
        part[1][2] != ':')
        return std::nullopt;
    const auto year = readField(part[0].substr(0, 4), 4, 1980, 9999);
    const auto month = readField(part[0].substr(5, 2), 2, 1, 12);
    const auto day = readField(part[0].substr(8, 2), 2, 1, 31);
    const auto hour = readField(part[1].substr(0, 2), 2, 0, 23);
    const auto minute = readField(part[1].substr(3, 2), 2, 0, 59);
    const auto level = readField(part[2], 1, 1, 2);
    // One character is read as one digit, every other length as two, so an empty field or "120"
    // fails on its length.
    const auto tries = readField(part[4], part[4].size() == 1 ? 1 : 2, 0, 20);
    const auto end =
        std::find_if(EndNames.begin(), EndNames.end(), [&](const EndName& e) { return e.name == part[3]; });
    if (!year || !month || !day || !hour || !minute || !level || !tries || end == EndNames.end()) return std::nullopt;
    if (part[5] != "help" && part[5] != "-") return std::nullopt;
    if (!triesFitTheEnd(end->end, *tries)) return std::nullopt;
    return RecordedGame{*year, *month, *day, *hour, *minute, *level, end->end, *tries, part[5] == "help"};
}

}  // namespace

std::optional<std::vector<RecordedGame>> readRecord(std::span<const std::uint8_t> file)
{
    std::string_view rest(reinterpret_cast<const char*>(file.data()), file.size());
    std::vector<RecordedGame> games;
    bool first = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        // Every line, the last one too, has its line end.
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (first) {
            if (line != VersionLine) return std::nullopt;
            first = false;
            continue;
        }
        const std::optional<RecordedGame> game = readGame(line);
        if (!game) return std::nullopt;
        games.push_back(*game);
    }
    // Still true only for an empty file, which is thus no record, while a file with the version
    // line alone is a valid record of no games.
    if (first) return std::nullopt;
    return games;
}

std::vector<std::uint8_t> writeRecord(std::span<const RecordedGame> games)
{
    std::string text(VersionLine);
    text += LineEnd;
    for (const RecordedGame& game : games) {
        const auto end =
            std::find_if(EndNames.begin(), EndNames.end(), [&](const EndName& e) { return e.end == game.end; });
        text += zeroPadded(game.year, 4) + "-" + zeroPadded(game.month, 2) + "-" + zeroPadded(game.day, 2) + " " +
                zeroPadded(game.hour, 2) + ":" + zeroPadded(game.minute, 2) + " " + std::to_string(game.level) + " " +
                std::string(end->name) + " " + std::to_string(game.tries) + " " + (game.withHelp ? "help" : "-");
        text += LineEnd;
    }
    return {text.begin(), text.end()};
}

// Walks the games in the order played, which the runs depend on. Skipped games neither extend nor
// break a run. For solved in 7, solved in 5, lost, solved in 9, all of one kind, it gives played
// 4, triesOfSolved 21, best 5, longestRun 2 and currentRun 1.
RecordFigures figuresOf(std::span<const RecordedGame> games, int level, bool withHelp)
{
    RecordFigures figures;
    for (const RecordedGame& game : games) {
        if ((level != 0 && game.level != level) || game.withHelp != withHelp) continue;
        ++figures.played;
        switch (game.end) {
            case GameEnd::Solved:
                ++figures.solved;
                figures.triesOfSolved += game.tries;
                // 0 stands for no solved game yet, so the first one must be taken as it is;
                // std::min would keep the 0.
                figures.best = figures.best == 0 ? game.tries : std::min(figures.best, game.tries);
                // A solved game must have 1 to 20 tries to stay within the 20 counters; 7 tries
                // count at index 6.
                ++figures.solvedIn[static_cast<std::size_t>(game.tries - 1)];
                ++figures.currentRun;
                figures.longestRun = std::max(figures.longestRun, figures.currentRun);
                break;
            case GameEnd::GivenUp:
                ++figures.givenUp;
                figures.currentRun = 0;
                break;
            case GameEnd::Lost:
                ++figures.lost;
                figures.currentRun = 0;
                break;
        }
    }
    return figures;
}

}  // namespace shell
