// SPDX-License-Identifier: GPL-2.0-or-later
// Every text the player sees, one table per language, in code page 437.
// The German table holds the game's own texts; the code asks the table of
// the language in force and writes no screen text of its own.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

// Exactly N lines: a table with a line too few or too many does not build.
template <std::size_t N>
struct Lines {
    template <typename... Line>
    requires(sizeof...(Line) == N) Lines(Line&&... lines) : items{std::string(std::forward<Line>(lines))...} {}
    const std::string& operator[](std::size_t i) const { return items[i]; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    static constexpr std::size_t size() { return N; }

    std::array<std::string, N> items;
};

// Where a text stands: its first cell, and how many cells it may fill there
// without running over a line, a frame or another text.
struct TextPlace {
    int row = 0;
    int column = 0;
    int width = 0;
};

struct TextTable {
    std::string windowTitle;
    // The title screen: the bar on row 1, the holder in the copyright notice
    // of the bottom bar ("(C) YEAR " + holder), the weekday names of its date
    // line (Sunday first), and the month names (January first) where the
    // edition's date names the month.
    std::string titleBar;
    std::string copyrightHolder;
    Lines<7> weekdays;
    std::array<std::string, 12> months;
    // Written in text mode when there is no colour display.
    std::string adapterMessage;

    // The menu bar and the four pop-up lists, in the kit's menu text syntax.
    std::string menuBar;
    std::string yesNo;
    std::string cursorDisplay;
    std::string glowTime;
    std::string confirmKey;

    // The board's header: the legend's title (erased again by the reveal,
    // whose heading takes its place), the try numbers' and the two marks'
    // headings; and the word boxed after "ESC = " under the legend.
    std::string legendHeading;
    std::string tryHeading;
    std::string colourHeading;
    std::string positionHeading;
    std::string revealHeading;
    std::string abortWord;

    // The solved line is solvedBefore + tries + solvedAfter.
    std::string solvedBefore;
    std::string solvedAfter;
    // Indices 1..20 rate a game solved in that many tries, 21 and 22 are the
    // two lines of a lost game.
    Lines<22> remarks;

    std::string waitPrompt;

    // The copyright screen: its heading, the label before the year, and the
    // encoded lines of its text block ("CR", tag digit, 76 payload characters).
    std::string copyrightHeading;
    std::string copyrightYearLabel;
    std::array<std::string_view, 8> encodedLines;

    // The rules at F1: the window's title (the page count follows it), the
    // line at its foot (on the last page the closing one), and the pages,
    // each a list of lines, the first its heading.
    std::string rulesTitle;
    std::string rulesPrompt;
    std::string rulesLastPrompt;
    std::vector<std::vector<std::string>> rulesPages;

    // The player's record at F2, under the rules' prompts. Its figures: the
    // heading over the labels, the three columns' heads (level 1, level 2,
    // both), the labels of the rows (played, solved, given up, lost, share
    // solved, average tries, fewest tries, the current and the longest run
    // of solved games, and the games with help: played and solved); the
    // line for a file left as it was, unreadable, and for a game not saved.
    // The last games: the heading, the line for none, a game ({} date,
    // time, level, its end), its end ({} the try), the mark of help. The
    // tries of the solved games: the heading and the line for none. A
    // number's decimal point.
    std::string recordTitle;
    std::string recordFiguresHeading;
    std::array<std::string, 3> recordColumns;
    std::array<std::string, 11> recordLabels;
    std::string recordSpared;
    std::string recordNotSaved;
    std::string recordGamesHeading;
    std::string recordNoGames;
    std::string recordGame;
    std::string recordSolved;
    std::string recordGivenUp;
    std::string recordLost;
    std::string recordWithHelp;
    std::string recordTriesHeading;
    std::string recordNoSolved;
    std::string recordDate;  // a game's date: {dd}, {mm} and {yyyy}, ten characters
    std::string decimalPoint;

    // The help at F3 during a game: the window's title and its first
    // page's prompt; the count ({} combinations still possible), the
    // level's line (level 1, level 2), the heading of the counts after each
    // row, the label of the count before the first and of the count after
    // a row ({} the try); the second page's heading and the line under the
    // combination. The second page closes with the rules' last prompt.
    std::string helpTitle;
    std::string helpPrompt;
    std::string helpCount;
    std::array<std::string, 2> helpLevels;
    std::string helpRowsHeading;
    std::string helpBefore;
    std::string helpAfterRow;
    std::string helpExampleHeading;
    std::string helpExampleNote;

    // What a screen reader says (kit::fillIn fills each "{}" in order): the
    // title screen ({} its date line); a pulled-down menu ({} title,
    // entries, highlighted entry) and a dialog's list ({} entries,
    // highlighted); a peg entered ({} try, peg, colour) and taken back ({}
    // try, peg); a row scored ({}
    // try, right colours, right positions); the revealed solution ({} its
    // colours); a game solved ({} tries, remark) and lost ({} the remarks).
    std::string spokenTitle;
    std::string spokenMenu;
    std::string spokenDialog;
    std::string spokenPeg;
    std::string spokenRow;
    std::string spokenPegTakenBack;
    std::string spokenSolution;
    std::string spokenSolved;
    std::string spokenLost;
    // A game started ({} its level and what spokenLevels says of it); at
    // F4 each scored try ({} try, its colours, right colours, right
    // positions), or spokenBoardEmpty, then the try now entered ({} its
    // number); a dialog's setting, by settings line 1 to 4, said before its
    // list; a page of the rules, the record or the help ({} its title, its
    // lines, its prompt); the end of the program.
    std::string spokenStart;
    std::array<std::string, 2> spokenLevels;
    std::string spokenBoardRow;
    std::string spokenBoardEmpty;
    std::string spokenTryNext;
    std::array<std::string, 4> spokenSettings;
    std::string spokenRulesPage;
    std::string spokenEnd;
    // A row of the record's figures ({} label, level 1, level 2, both) and
    // of its tries ({} tries, games); the help's counts before the first row
    // and after a row ({} try, count) and its combination ({} the colours).
    std::string spokenRecordRow;
    std::string spokenTriesRow;
    std::string spokenHelpBefore;
    std::string spokenHelpRow;
    std::string spokenHelpExample;
};

// Lines written in UTF-8, in code page 437.
std::vector<std::string> cp437Lines(std::initializer_list<std::string_view> utf8Lines);

const TextTable& germanTexts();
const TextTable& englishTexts();

}  // namespace shell
