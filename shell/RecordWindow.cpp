// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/RecordWindow.h"

#include <algorithm>
#include <string>

#include "kit/Sentence.h"
#include "shell/DecimalText.h"
#include "shell/Program.h"

namespace shell {

namespace {

// Turns the player's record into three pages of text and hands them to the paged window.
// figuresPage and triesPage work on totals from figuresOf, while lastGamesPage walks the stored
// games themselves. Wording comes from the text table, so the code here only fills in numbers and
// lays out columns. Those two pages also build a spoken text beside their lines, and both forms
// must be kept in step when a row changes. The record is only read here.
constexpr std::size_t LabelWidth = 26;
constexpr std::size_t ColumnWidth = 12;
constexpr int LastGames = 10;
constexpr char FullBlock = '\xDB';

// Width is counted in bytes, so columns line up only while one byte fills one cell. A text already
// too long is returned uncut and pushes the rest of its line to the right.
std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string rightAligned(const std::string& text, std::size_t width)
{
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// A share or an average with one decimal, "-" without games to take it from.
std::string tenths(int numerator, int denominator, int scale, const TextTable& texts)
{
    if (denominator == 0) return "-";
    // Works in whole tenths and adds half the divisor to round. 2 solved of 3 at scale 100 gives
    // (2000 + 1) / 3 = 667, shown as 66 and 7 around the decimal point.
    const int value = (numerator * scale * 10 + denominator / 2) / denominator;
    return std::to_string(value / 10) + texts.decimalPoint + std::to_string(value % 10);
}

std::string orDash(int value, bool meaningful)
{
    return meaningful ? std::to_string(value) : "-";
}

// The figures of one row for level 1, level 2 and both.
using Row = std::array<std::string, 3>;

Page figuresPage(const PlayerRecord& record, const TextTable& texts)
{
    std::array<RecordFigures, 3> plain;
    std::array<RecordFigures, 3> helped;
    for (int level = 0; level < 3; ++level) {
        // Array places 0, 1 and 2 ask for levels 1, 2 and 0, where 0 stands for both levels
        // together and fills the last column.
        const int chosen = level == 2 ? 0 : level + 1;
        plain[static_cast<std::size_t>(level)] = figuresOf(record.games, chosen, false);
        helped[static_cast<std::size_t>(level)] = figuresOf(record.games, chosen, true);
    }
    // Applies one figure to the three columns of games played without help. The last two rows are
    // spelled out because they take theirs from the games with help.
    const auto row = [&](auto figure) { return Row{figure(plain[0]), figure(plain[1]), figure(plain[2])}; };
    // The order must match texts.recordLabels, since the loop below pairs rows and labels by index
    // alone.
    const std::array<Row, 11> rows{
        row([](const RecordFigures& f) { return std::to_string(f.played); }),
        row([](const RecordFigures& f) { return std::to_string(f.solved); }),
        row([](const RecordFigures& f) { return std::to_string(f.givenUp); }),
        row([](const RecordFigures& f) { return std::to_string(f.lost); }),
        row([&](const RecordFigures& f) { return tenths(f.solved, f.played, 100, texts); }),
        row([&](const RecordFigures& f) { return tenths(f.triesOfSolved, f.solved, 1, texts); }),
        row([](const RecordFigures& f) { return orDash(f.best, f.solved > 0); }),
        row([](const RecordFigures& f) { return std::to_string(f.currentRun); }),
        row([](const RecordFigures& f) { return std::to_string(f.longestRun); }),
        Row{std::to_string(helped[0].played), std::to_string(helped[1].played), std::to_string(helped[2].played)},
        Row{std::to_string(helped[0].solved), std::to_string(helped[1].solved), std::to_string(helped[2].solved)},
    };
    Page page;
    std::string heading = padded(texts.recordFiguresHeading, LabelWidth);
    for (const std::string& column : texts.recordColumns) heading += rightAligned(column, ColumnWidth);
    page.lines.push_back(heading);
    switch (record.file) {
        case PlayerRecord::FileState::Kept:
            // An empty line takes the place of the message, so the table starts on the same line
            // in every state.
            page.lines.emplace_back();
            break;
        case PlayerRecord::FileState::Spared:
            page.lines.push_back(texts.recordSpared);
            page.spoken = texts.recordSpared + " ";
            break;
        case PlayerRecord::FileState::NotSaved:
            page.lines.push_back(texts.recordNotSaved);
            page.spoken = texts.recordNotSaved + " ";
            break;
    }
    // Appended, not assigned, so that a message about the file is spoken before the heading.
    page.spoken += texts.recordFiguresHeading + ".";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string line = padded(texts.recordLabels[i], LabelWidth);
        for (const std::string& value : rows[i]) line += rightAligned(value, ColumnWidth);
        page.lines.push_back(line);
        page.spoken += " " + kit::fillIn(texts.spokenRecordRow,
                                         {kit::trimmed(texts.recordLabels[i]), rows[i][0], rows[i][1], rows[i][2]});
    }
    return page;
}

std::string dateOf(const RecordedGame& game, const TextTable& texts)
{
    std::string date = texts.recordDate;
    // The text table decides the order and separators: "{dd}.{mm}.{yyyy}" for 5 March 2024 becomes
    // "05.03.2024". Only the first occurrence of each field is replaced, and a missing one is
    // skipped.
    for (const auto& [field, digits] :
         {std::pair{"{dd}", zeroPadded(game.day, 2)}, std::pair{"{mm}", zeroPadded(game.month, 2)},
          std::pair{"{yyyy}", zeroPadded(game.year, 4)}}) {
        if (const std::size_t at = date.find(field); at != std::string::npos)
            date.replace(at, std::string_view(field).size(), digits);
    }
    return date;
}

std::string gameLine(const RecordedGame& game, const TextTable& texts)
{
    const std::string date = dateOf(game, texts);
    const std::string time = zeroPadded(game.hour, 2) + ":" + zeroPadded(game.minute, 2);
    std::string end;
    switch (game.end) {
        case GameEnd::Solved:
            end = kit::fillIn(texts.recordSolved, {std::to_string(game.tries)});
            break;
        case GameEnd::GivenUp:
            // Shows one more than the stored tries, so 3 stored reads as 4; a solved game shows
            // the stored number itself.
            end = kit::fillIn(texts.recordGivenUp, {std::to_string(game.tries + 1)});
            break;
        case GameEnd::Lost:
            end = texts.recordLost;
            break;
    }
    // Added to whichever ending was chosen, with no space put between, so the text has to bring
    // its own.
    if (game.withHelp) end += texts.recordWithHelp;
    return kit::fillIn(texts.recordGame, {date, time, std::to_string(game.level), end});
}

Page lastGamesPage(const PlayerRecord& record, const TextTable& texts)
{
    Page page;
    page.lines = {texts.recordGamesHeading, ""};
    if (record.games.empty()) page.lines.push_back(texts.recordNoGames);
    // The newest first.
    const auto shown = std::min<std::size_t>(record.games.size(), LastGames);
    for (auto game = record.games.rbegin(); game != record.games.rbegin() + static_cast<std::ptrdiff_t>(shown); ++game)
        page.lines.push_back(gameLine(*game, texts));
    return page;
}

// A row of text cells for each number of tries that occurred: the number,
// a bar as long as its share of the largest, and the count. Up to twelve
// rows stand in one column, more in two.
Page triesPage(const PlayerRecord& record, const TextTable& texts)
{
    const RecordFigures figures = figuresOf(record.games, 0, false);
    std::vector<int> tries;
    // solvedIn counts from 0, so games solved in t tries stand at t - 1. Numbers that never
    // occurred get no row.
    for (int t = 1; t <= 20; ++t)
        if (figures.solvedIn[static_cast<std::size_t>(t - 1)] > 0) tries.push_back(t);
    Page page;
    page.lines = {texts.recordTriesHeading, ""};
    page.spoken = texts.recordTriesHeading + ".";
    // Returning here also guarantees that most is at least 1 when the bars are divided by it.
    if (tries.empty()) {
        page.lines.push_back(texts.recordNoSolved);
        page.spoken += " " + texts.recordNoSolved;
        return page;
    }
    const int most = *std::max_element(figures.solvedIn.begin(), figures.solvedIn.end());
    const bool twoColumns = tries.size() > PageLines - 2;
    // Rounded up, so the left column is never the shorter one: 13 rows split into 7 and 6.
    const std::size_t rowsPerColumn = twoColumns ? (tries.size() + 1) / 2 : tries.size();
    const int barWidth = twoColumns ? 18 : 48;
    // The 10 cells beyond the bar hold the two-digit number, two spaces, the count and the gap
    // before the second column.
    const std::size_t cellWidth = static_cast<std::size_t>(barWidth) + 10;
    for (std::size_t i = 0; i < tries.size(); ++i) {
        const int count = figures.solvedIn[static_cast<std::size_t>(tries[i] - 1)];
        // With 40 as the largest count and 48 cells, a count of 7 gets 7 * 48 / 40 = 8 cells. A
        // share that rounds down to nothing still gets one.
        const int bar = std::max(1, count * barWidth / most);
        const std::string cell = rightAligned(std::to_string(tries[i]), 2) + " " +
                                 std::string(static_cast<std::size_t>(bar), FullBlock) + " " + std::to_string(count);
        if (i < rowsPerColumn) {
            page.lines.push_back(cell);
        } else {
            std::string& line = page.lines[2 + i - rowsPerColumn];
            line = padded(line, cellWidth) + cell;
        }
        page.spoken += " " + kit::fillIn(texts.spokenTriesRow, {std::to_string(tries[i]), std::to_string(count)});
    }
    return page;
}

}  // namespace

// The order in the braces is the order of the pages. The prompts are the same ones the rules
// window uses.
PagedText recordPages(const PlayerRecord& record, const TextTable& texts)
{
    return {texts.recordTitle,
            {figuresPage(record, texts), lastGamesPage(record, texts), triesPage(record, texts)},
            texts.rulesPrompt,
            texts.rulesLastPrompt};
}

void showRecord(Program& program)
{
    showPages(program, recordPages(program.record, program.texts()));
}

}  // namespace shell
