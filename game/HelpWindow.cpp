// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/HelpWindow.h"

#include <string>

#include "game/BoardLayout.h"
#include "game/GameFlow.h"
#include "kit/Sentence.h"

namespace game {

namespace {

// Builds the two help pages from the rows scored so far and shows them. showHelp records in the
// game state that help was used, then helpPages runs deduce once and gives the same result to both
// page builders, so the counts and the example rest on one deduction. Each builder fills the
// screen lines and the spoken text side by side; the column padding and the triangles go into the
// screen form alone.
constexpr char LeftTriangle = '\x11';
constexpr char RightTriangle = '\x10';
// The counts stand in four columns of cells: a label of nine characters and
// a number of five.
constexpr std::size_t CountColumns = 4;
constexpr std::size_t LabelWidth = 9;
constexpr std::size_t NumberWidth = 5;
constexpr std::size_t CellGap = 2;

std::string padded(std::string text, std::size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string countCell(const std::string& label, int count)
{
    const std::string number = std::to_string(count);
    // The min keeps the unsigned subtraction from wrapping: a number of six digits gets no padding
    // and widens its cell instead of being cut.
    return padded(label, LabelWidth) + std::string(NumberWidth - std::min(NumberWidth, number.size()), ' ') + number;
}

shell::Page countsPage(int level, const Deduction& deduction, const shell::TextTable& texts)
{
    shell::Page page;
    // back() needs at least one entry. Entry 0 is the count before any row, so the last entry is
    // the count that holds now.
    const std::string now = std::to_string(deduction.possibleAfter.back());
    page.lines = {kit::fillIn(texts.helpCount, {now}), texts.helpLevels[level == 1 ? 0 : 1], "", texts.helpRowsHeading};
    page.spoken = page.lines[0] + " " + page.lines[1] + " " + texts.helpRowsHeading;
    const std::size_t firstCountLine = page.lines.size();
    for (std::size_t i = 0; i < deduction.possibleAfter.size(); ++i) {
        const int count = deduction.possibleAfter[i];
        const std::string row = std::to_string(i);
        // The blank before a one-digit row number lines it up with 10 and above; the spoken text
        // takes the number without it.
        const std::string label =
            i == 0 ? texts.helpBefore : kit::fillIn(texts.helpAfterRow, {(i < 10 ? " " : "") + row});
        // Row by row, left to right.
        const std::size_t line = firstCountLine + i / CountColumns;
        // True at entries 0, 4, 8 and so on; as i rises by one, the line needed is never more than
        // one past the end.
        if (line == page.lines.size()) page.lines.emplace_back();
        if (i % CountColumns != 0) page.lines[line] += std::string(CellGap, ' ');
        page.lines[line] += countCell(label, count);
        page.spoken += " " + (i == 0 ? kit::fillIn(texts.spokenHelpBefore, {std::to_string(count)})
                                     : kit::fillIn(texts.spokenHelpRow, {row, std::to_string(count)}));
    }
    return page;
}

shell::Page examplePage(const Deduction& deduction, const shell::TextTable& texts)
{
    shell::Page page;
    // The pegs stand on the third line in their colours, as on the board.
    page.lines = {texts.helpExampleHeading, "", "", ""};
    std::string colours;
    // The hidden combination itself always fits, so there is one.
    int column = 0;
    for (const int colour : deduction.example.value_or(std::array<int, 5>{})) {
        // Colour 3 gives palette index 10 and the character '3' between the triangles. Adding to
        // '0' works for one digit only, which colour numbers 1 to 8 keep to.
        page.coloured.push_back(
            {2, column, paletteIndexOf(colour), {LeftTriangle, static_cast<char>('0' + colour), RightTriangle}});
        column += PegColumnStep;
        colours += (colours.empty() ? "" : " ") + std::to_string(colour);
    }
    page.lines.push_back(texts.helpExampleNote);
    page.spoken = kit::fillIn(texts.spokenHelpExample, {colours}) + " " + texts.helpExampleNote;
    return page;
}

}  // namespace

shell::PagedText helpPages(int level, std::span<const ScoredRow> rows, const shell::TextTable& texts)
{
    const Deduction deduction = deduce(level, rows);
    return {texts.helpTitle,
            {countsPage(level, deduction, texts), examplePage(deduction, texts)},
            texts.helpPrompt,
            texts.rulesLastPrompt};
}

void showHelp(GameContext& context)
{
    // Set before the pages appear, so help counts as used however soon the player leaves them.
    context.state.helpUsed = true;
    const auto& texts = context.shell.texts();
    context.shell.showPages(helpPages(context.state.level, context.state.scoredRows, texts), kit::F3);
}

}  // namespace game
