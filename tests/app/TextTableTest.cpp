// SPDX-License-Identifier: GPL-2.0-or-later
// Every text of both tables in its place: no text runs over a line, a frame
// or the screen's edge, and every menu's key letters are its own.
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/Startup.h"
#include "game/Board.h"
#include "game/BoardLayout.h"
#include "game/HelpWindow.h"
#include "kit/Cp437.h"
#include "kit/MenuText.h"
#include "shell/Copyright.h"
#include "shell/InputWait.h"
#include "shell/MenuTexts.h"
#include "shell/PagedWindow.h"
#include "shell/RecordWindow.h"
#include "shell/TextBlock.h"
#include "shell/Texts.h"

namespace {

using shell::TextTable;

struct Edition {
    const char* name;
    const TextTable& texts;
};

const Edition Editions[] = {{"German", shell::germanTexts()}, {"English", shell::englishTexts()}};

int width(std::string_view text)
{
    return static_cast<int>(text.size());
}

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
    std::set<char> keys;
    for (const auto& entry : menu.entries) {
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
            const std::string where = std::string(e.name) + " menu " + std::string(bar[m].title);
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
            const std::string where = std::string(e.name) + " list " + e.texts.*list.text;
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
        for (std::size_t i = 0; i < 21; ++i) placed.push_back({t.remarks[i], game::RemarkPlace});
        for (const Placed& p : placed) {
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
        for (const std::string& day : t.weekdays) {
            EXPECT_LT(width(" " + day + ", 31.12.2099"), app::NoticeColumn) << e.name;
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
          Case{shell::Language::English, 1, 6, "Saturday"}}) {
        EXPECT_EQ(shell::weekdayName(c.language, c.country, c.weekday), c.name) << c.country << "/" << c.weekday;
    }
}

}  // namespace
