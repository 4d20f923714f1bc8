// SPDX-License-Identifier: GPL-2.0-or-later
// Every text of every edition's table in its place: no text runs over a line,
// a frame or the screen's edge, every menu's key letters are its own, texts
// in capitals hold no small letter, and each row of the list of editions
// fits the others.
#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/Startup.h"
#include "game/Board.h"
#include "game/BoardLayout.h"
#include "game/HelpWindow.h"
#include "kit/Cp437.h"
#include "kit/MenuText.h"
#include "kit/Sentence.h"
#include "shell/Copyright.h"
#include "shell/Editions.h"
#include "shell/InputWait.h"
#include "shell/MenuTexts.h"
#include "shell/PagedWindow.h"
#include "shell/RecordWindow.h"
#include "shell/TextBlock.h"
#include "shell/Texts.h"

namespace {

using shell::TextTable;

struct Edition {
    std::string name;
    const TextTable& texts;
};

std::vector<Edition> allEditions()
{
    std::vector<Edition> all;
    for (const shell::Edition& row : shell::editions()) all.push_back({std::string(row.code), row.texts()});
    return all;
}

const std::vector<Edition> Editions = allEditions();

// A table with a remark or a weekday too few, or one too many, does not build.
template <std::size_t N, std::size_t... I>
constexpr bool takesLines(std::index_sequence<I...>)
{
    return std::is_constructible_v<shell::Lines<N>, decltype((void)I, "LINE")...>;
}
static_assert(takesLines<22>(std::make_index_sequence<22>()));
static_assert(!takesLines<22>(std::make_index_sequence<21>()));
static_assert(!takesLines<22>(std::make_index_sequence<23>()));
static_assert(!takesLines<7>(std::make_index_sequence<6>()));

// The eight lines of each edition's copyright text, as data/editions.json has them.
const std::vector<std::vector<std::string>> CopyrightLines = {
#include "tests/EditionCopyright.inc"
};

// One byte counts as one screen cell, so a text in a multi-byte encoding would measure too wide.
// The result is signed so that it mixes with the column arithmetic of the tests.
int width(std::string_view text)
{
    return static_cast<int>(text.size());
}

// Separators count too, so an overlong one raises the result and runs into the width limits of the
// callers. A menu without entries gives 0.
int longestEntry(const kit::Menu& menu)
{
    int longest = 0;
    for (const auto& entry : menu.entries) longest = std::max(longest, width(entry.text));
    return longest;
}

// The keys of one menu choose one entry each, and each is highlighted in
// its entry's text as the kit highlights it: the first letter of either case.
void expectKeysOfTheirOwn(const kit::Menu& menu, const std::string& where)
{
    // Keys go in as capitals, so 'a' and 'A' clash. The set is new for each call, which lets two
    // different menus use the same letter.
    std::set<char> keys;
    for (const auto& entry : menu.entries) {
        // A separator has no key to check and leaves the loop here.
        if (entry.separator) {
            EXPECT_EQ(width(entry.text), longestEntry(menu)) << where << ": a separator spans the menu";
            continue;
        }
        EXPECT_TRUE(keys.insert(kit::asciiUpper(entry.key)).second) << where << ": key " << entry.key << " twice";
        const auto shown = std::find_if(entry.text.begin(), entry.text.end(),
                                        [&](char c) { return kit::asciiUpper(c) == kit::asciiUpper(entry.key); });
        EXPECT_NE(shown, entry.text.end()) << where << ": " << entry.text << " does not show its key " << entry.key;
    }
}

TEST(TextTable, MenusKeepTheirItemsKeysAndWidths)
{
    const auto german = kit::parseMenuText(shell::germanTexts().menuBar);
    for (const Edition& e : Editions) {
        const auto bar = kit::parseMenuText(e.texts.menuBar);
        ASSERT_EQ(bar.size(), german.size()) << e.name;
        std::set<char> titleKeys;
        for (std::size_t m = 0; m < bar.size(); ++m) {
            const std::string where = e.name + " menu " + std::string(bar[m].title);
            ASSERT_FALSE(bar[m].title.empty()) << where;
            EXPECT_TRUE(titleKeys.insert(kit::asciiUpper(bar[m].title.front())).second) << where;
            // The handlers dispatch by item number, separators included.
            ASSERT_EQ(bar[m].entries.size(), german[m].entries.size()) << where;
            for (std::size_t i = 0; i < bar[m].entries.size(); ++i) {
                EXPECT_EQ(bar[m].entries[i].separator, german[m].entries[i].separator) << where << " item " << i + 1;
            }
            // The pull-down keeps the width of the game's own.
            EXPECT_LE(longestEntry(bar[m]), longestEntry(german[m])) << where;
            expectKeysOfTheirOwn(bar[m], where);
        }
    }
}

TEST(TextTable, ChoiceListsFitBesideTheirMenus)
{
    struct List {
        std::string TextTable::*text;
        int column;
        std::size_t entries;
    };
    const List lists[] = {{&TextTable::yesNo, shell::SoundsDialogColumn, 2},
                          {&TextTable::cursorDisplay, shell::SetupDialogColumn, 2},
                          {&TextTable::glowTime, shell::SetupDialogColumn, 5},
                          {&TextTable::confirmKey, shell::SetupDialogColumn, 2}};
    for (const Edition& e : Editions) {
        for (const List& list : lists) {
            const auto menus = kit::parseMenuText(e.texts.*list.text);
            ASSERT_EQ(menus.size(), 1u) << e.name;
            const std::string where = e.name + " list " + e.texts.*list.text;
            EXPECT_EQ(menus[0].entries.size(), list.entries) << where;
            expectKeysOfTheirOwn(menus[0], where);
            // Frame, a blank either side of the text, frame, and one cell of shadow.
            EXPECT_LE(list.column + longestEntry(menus[0]) + 4, 80) << where;
        }
    }
}

TEST(TextTable, BoardAndEndScreenTextsFitTheirPlaces)
{
    for (const Edition& e : Editions) {
        const TextTable& t = e.texts;
        struct Placed {
            std::string text;
            shell::TextPlace place;
        };
        // The solved line is measured as it is put together on the screen, with a two-digit count
        // because the board has 20 tries. Remark 21 has a place of its own on the second line of
        // the lost screen.
        std::vector<Placed> placed = {
            {t.legendHeading, game::LegendHeadingPlace},
            {t.revealHeading, game::LegendHeadingPlace},
            {t.tryHeading, game::TryHeadingPlace},
            {t.colourHeading, game::ColourHeadingPlace},
            {t.positionHeading, game::PositionHeadingPlace},
            {t.abortWord, game::AbortWordPlace},
            {t.solvedBefore + "20" + t.solvedAfter, game::SolvedLinePlace},
            {t.remarks[21], game::LostSecondLinePlace},
        };
        // Remarks 0 to 20 share one place, so the longest of them decides.
        for (std::size_t i = 0; i < 21; ++i) placed.push_back({t.remarks[i], game::RemarkPlace});
        for (const Placed& p : placed) {
            // An empty text would pass the width check unnoticed.
            EXPECT_FALSE(p.text.empty()) << e.name;
            EXPECT_LE(width(p.text), p.place.width)
                << e.name << ": \"" << p.text << "\" at row " << p.place.row << ", column " << p.place.column;
        }
        EXPECT_LE(width(t.waitPrompt), shell::PromptWidth) << e.name;
    }
}

TEST(TextTable, TitleAndCopyrightScreenTextsFitTheirPlaces)
{
    for (const Edition& e : Editions) {
        const TextTable& t = e.texts;
        EXPECT_FALSE(t.windowTitle.empty()) << e.name;
        EXPECT_LE(width(t.titleBar), 80) << e.name;
        EXPECT_LE(width(t.adapterMessage), 80) << e.name;
        // The date line must end before the notice, which must end at the screen's edge.
        const auto language = *shell::languageOfCode(e.name);
        for (int month = 1; month <= 12; ++month) {
            const std::string date = shell::dateText(language, 30, month, 2099);
            EXPECT_EQ(date.find("{"), std::string::npos) << e.name << ": " << date;
            for (int weekday = 0; weekday < 7; ++weekday) {
                const std::string day(shell::weekdayName(language, 49, weekday));
                EXPECT_LT(width(" " + day + ", " + date), app::NoticeColumn) << e.name << ": " << day << date;
            }
        }
        EXPECT_LE(app::NoticeColumn - 1 + width("(C) 2099 " + t.copyrightHolder), 80) << e.name;
        EXPECT_LE(width(t.copyrightHeading), shell::CopyrightWindowWidth) << e.name;
        EXPECT_LE(width(t.copyrightYearLabel + "2099"), shell::CopyrightWindowWidth) << e.name;
        for (const std::string& line : shell::prepareTextBlock(t.encodedLines)) {
            EXPECT_EQ(width(line), 38) << e.name << ": " << line;
        }
    }
}

TEST(TextTable, RulesFitTheirWindow)
{
    for (const Edition& e : Editions) {
        const TextTable& t = e.texts;
        ASSERT_FALSE(t.rulesPages.empty()) << e.name;
        EXPECT_LE(width(t.rulesTitle + "  9/9  "), shell::PagedWindowWidth) << e.name;
        EXPECT_LE(width(t.rulesPrompt), shell::PagedWindowWidth) << e.name;
        EXPECT_LE(width(t.rulesLastPrompt), shell::PagedWindowWidth) << e.name;
        for (const auto& page : t.rulesPages) {
            EXPECT_LE(static_cast<int>(page.size()), shell::PageLines) << e.name << ": " << page.front();
            for (const std::string& line : page) EXPECT_LE(width(line), shell::PageLineWidth) << e.name << ": " << line;
        }
    }
}

// The record and the help laid out at their widest: every try solved (the
// chart in two columns), the longest ends with help, a file left as it
// was or not saved; nineteen rows of help.
TEST(TextTable, RecordAndHelpFitTheirWindow)
{
    shell::PlayerRecord record;
    for (int tries = 1; tries <= 20; ++tries)
        record.games.push_back({2099, 12, 31, 23, 59, 2, shell::GameEnd::Solved, tries, false});
    record.games.push_back({2099, 12, 31, 23, 59, 2, shell::GameEnd::GivenUp, 19, true});
    record.games.push_back({2099, 12, 31, 23, 59, 2, shell::GameEnd::Lost, 20, true});
    std::vector<game::ScoredRow> rows(19, game::ScoredRow{{1, 2, 3, 4, 5}, 0, 0});
    for (const Edition& e : Editions) {
        std::vector<shell::PagedText> windows;
        for (const auto state : {shell::PlayerRecord::FileState::Spared, shell::PlayerRecord::FileState::NotSaved}) {
            record.file = state;
            windows.push_back(shell::recordPages(record, e.texts));
        }
        windows.push_back(game::helpPages(1, rows, e.texts));
        windows.push_back(game::helpPages(2, rows, e.texts));
        for (const shell::PagedText& window : windows) {
            EXPECT_LE(width(window.title + "  9/9  "), shell::PagedWindowWidth) << e.name;
            EXPECT_LE(width(window.prompt), shell::PagedWindowWidth) << e.name;
            EXPECT_LE(width(window.lastPrompt), shell::PagedWindowWidth) << e.name;
            for (const shell::Page& page : window.pages) {
                EXPECT_LE(static_cast<int>(page.lines.size()), shell::PageLines)
                    << e.name << ": " << page.lines.front();
                for (const std::string& line : page.lines)
                    EXPECT_LE(width(line), shell::PageLineWidth) << e.name << ": " << line;
            }
        }
    }
}

TEST(TextTable, WeekdaysFollowTheLanguageAndForGermanTheCountryCode)
{
    struct Case {
        shell::Language language;
        int country;
        int weekday;
        std::string_view name;
    };
    for (const Case& c :
         {Case{shell::Language::German, 49, 0, "Sonntag"}, Case{shell::Language::German, 49, 3, "Mittwoch"},
          Case{shell::Language::German, 49, 6, "Samstag"}, Case{shell::Language::German, 1, 0, "Sunday"},
          Case{shell::Language::German, 44, 4, "Thursday"}, Case{shell::Language::English, 49, 3, "Wednesday"},
          Case{shell::Language::English, 1, 6, "Saturday"}, Case{shell::Language::French, 49, 1, "lundi"},
          Case{shell::Language::French, 1, 1, "lundi"}, Case{shell::Language::Spanish, 34, 3, "MIERCOLES"},
          Case{shell::Language::Italian, 39, 0, "DOMENICA"}, Case{shell::Language::Dutch, 31, 6, "zaterdag"},
          Case{shell::Language::Swedish, 46, 4, "TORSDAG"}, Case{shell::Language::Swedish, 46, -1, "LÖRDAG"}}) {
        EXPECT_EQ(kit::utf8FromCp437(shell::weekdayName(c.language, c.country, c.weekday)), c.name)
            << c.country << "/" << c.weekday;
    }
}

// Each edition writes the date as its readers write it, in one way only.
TEST(TextTable, EachEditionWritesTheDateItsWay)
{
    struct Case {
        shell::Language language;
        std::string_view date;
    };
    for (const Case& c : {Case{shell::Language::German, "07.03.1995"}, Case{shell::Language::English, "7 March 1995"},
                          Case{shell::Language::French, "07/03/1995"}, Case{shell::Language::Spanish, "07/03/1995"},
                          Case{shell::Language::Italian, "07/03/1995"}, Case{shell::Language::Dutch, "07-03-1995"},
                          Case{shell::Language::Swedish, "1995-03-07"}}) {
        EXPECT_EQ(shell::dateText(c.language, 7, 3, 1995), c.date);
    }
    EXPECT_EQ(shell::dateText(shell::Language::English, 31, 12, 2099), "31 December 2099");
}

// Every sentence for a screen reader is there, with as many places to fill
// as the German one: a place too few would drop a figure from the sentence.
TEST(TextTable, SpokenSentencesHaveTheirPlaces)
{
    const auto places = [](std::string_view text) {
        std::size_t count = 0;
        for (std::size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++count;
        return count;
    };
    const std::string TextTable::*sentences[] = {
        &TextTable::spokenTitle, &TextTable::spokenMenu,     &TextTable::spokenDialog, &TextTable::spokenPeg,
        &TextTable::spokenRow,   &TextTable::spokenSolution, &TextTable::spokenSolved, &TextTable::spokenLost};
    for (const Edition& e : Editions) {
        for (const auto sentence : sentences) {
            EXPECT_GT((e.texts.*sentence).size(), places(e.texts.*sentence) * 2) << e.name << ": " << e.texts.*sentence;
            EXPECT_EQ(places(e.texts.*sentence), places(shell::germanTexts().*sentence))
                << e.name << ": " << e.texts.*sentence;
        }
    }
}

// A small letter of code page 437: a to z, and the accented ones.
bool isSmallLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 0x81 && c <= 0x8D && c != 0x8E) || c == 0x91 || (c >= 0x93 && c <= 0x98) ||
           (c >= 0xA0 && c <= 0xA4);
}

// The screen writes its texts in capitals; a small letter among them (a "ü"
// for "Ü") would stand out.
TEST(TextTable, ScreenTextsAreCapitals)
{
    for (const Edition& e : Editions) {
        const TextTable& t = e.texts;
        std::vector<std::string> texts = {t.titleBar,      t.copyrightHolder,  t.adapterMessage,     t.menuBar,
                                          t.yesNo,         t.cursorDisplay,    t.glowTime,           t.confirmKey,
                                          t.legendHeading, t.tryHeading,       t.colourHeading,      t.positionHeading,
                                          t.revealHeading, t.abortWord,        t.solvedBefore,       t.solvedAfter,
                                          t.waitPrompt,    t.copyrightHeading, t.copyrightYearLabel, t.rulesTitle,
                                          t.rulesPrompt,   t.rulesLastPrompt};
        for (const std::string& remark : t.remarks) texts.push_back(remark);
        // The record at F2 and the help at F3.
        texts.insert(
            texts.end(),
            {t.recordTitle,    t.recordFiguresHeading, t.recordSpared,   t.recordNotSaved, t.recordGamesHeading,
             t.recordNoGames,  t.recordGame,           t.recordSolved,   t.recordGivenUp,  t.recordLost,
             t.recordWithHelp, t.recordTriesHeading,   t.recordNoSolved, t.helpTitle,      t.helpPrompt,
             t.helpCount,      t.helpRowsHeading,      t.helpBefore,     t.helpAfterRow,   t.helpExampleHeading,
             t.helpExampleNote});
        texts.insert(texts.end(), t.recordColumns.begin(), t.recordColumns.end());
        texts.insert(texts.end(), t.recordLabels.begin(), t.recordLabels.end());
        texts.insert(texts.end(), t.helpLevels.begin(), t.helpLevels.end());
        for (const auto& page : t.rulesPages) texts.insert(texts.end(), page.begin(), page.end());
        const auto language = *shell::languageOfCode(e.name);
        for (int weekday = 0; weekday < 7; ++weekday) {
            texts.push_back(kit::asciiUpper(shell::weekdayName(language, 49, weekday)));
        }
        texts.push_back(kit::asciiUpper(shell::dateText(language, 30, 9, 2099)));
        for (const std::string& text : texts) {
            EXPECT_TRUE(std::none_of(text.begin(), text.end(), [](char c) { return isSmallLetter(c); }))
                << e.name << ": " << kit::utf8FromCp437(text);
        }
    }
}

// The rows of the list: numbers 1 to 7 and codes each their own, the text
// block of each edition decoding to the copyright text of its row.
TEST(TextTable, EveryRowOfTheListIsItsOwn)
{
    const auto rows = shell::editions();
    ASSERT_EQ(rows.size(), CopyrightLines.size());
    std::set<int> numbers;
    std::set<std::string_view> codes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const shell::Edition& row = rows[i];
        EXPECT_TRUE(numbers.insert(row.settingsNumber).second) << row.code;
        EXPECT_TRUE(codes.insert(row.code).second) << row.code;
        EXPECT_EQ(shell::languageOfNumber(row.settingsNumber), row.language) << row.code;
        EXPECT_EQ(shell::languageOfCode(kit::asciiUpper(row.code)), row.language) << row.code;
        EXPECT_EQ(&shell::textsFor(row.language), &row.texts()) << row.code;
        const auto block = shell::prepareTextBlock(row.texts().encodedLines);
        ASSERT_EQ(CopyrightLines[i].size(), block.size()) << row.code;
        for (std::size_t line = 0; line < block.size(); ++line) {
            EXPECT_EQ(kit::trimmed(block[line]), CopyrightLines[i][line]) << row.code << " line " << line;
        }
    }
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

// No two editions share their menu bar or an entry of the game menu: a
// table copied and left untranslated would show another edition's menus.
// (Short words may agree: SPEL is Dutch and Swedish, SI Spanish and Italian.)
TEST(TextTable, EachEditionsMenusDifferFromEveryOthers)
{
    for (std::size_t i = 0; i < Editions.size(); ++i) {
        for (std::size_t j = i + 1; j < Editions.size(); ++j) {
            const TextTable& a = Editions[i].texts;
            const TextTable& b = Editions[j].texts;
            const std::string pair = Editions[i].name + "/" + Editions[j].name;
            EXPECT_NE(a.menuBar, b.menuBar) << pair;
            EXPECT_NE(a.cursorDisplay, b.cursorDisplay) << pair;
            const auto gameA = kit::parseMenuText(a.menuBar).front().entries;
            const auto gameB = kit::parseMenuText(b.menuBar).front().entries;
            ASSERT_EQ(gameA.size(), gameB.size()) << pair;
            for (std::size_t k = 0; k < gameA.size(); ++k) {
                if (gameA[k].separator) continue;
                EXPECT_NE(gameA[k].text, gameB[k].text) << pair << " item " << k + 1;
            }
        }
    }
}

}  // namespace
