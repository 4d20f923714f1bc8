// SPDX-License-Identifier: GPL-2.0-or-later
// The menu bar and the pop-up lists over the game's own menu texts.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "FakeHost.h"
#include "kit/Cp437.h"
#include "kit/Graphics.h"
#include "kit/Kit.h"
#include "kit/MenuText.h"
#include "kit/Page.h"

namespace kit {
namespace {

using testing::FakeHost;

// Feeds scripted keys, clicks and taps to the menu bar and the pop-up lists, and checks the choice
// returned, the pixels shown, and the windows and keys left behind. The strings below hold menus
// in a bracket notation that the kit's parser splits into titles and entries. Menus and entries
// count from 1, separators included, and 0 stands for none. menuBar() and popupList() return only
// when something ends them, so a test queues its script first, and scriptDone() then tells whether
// all of it was used.
const std::string BarText = cp437FromUtf8(
    "[SPIEL]"
    "<1 >LEVEL 1 = EINFACHE KOMBINATION"
    "<2 >LEVEL 2 = MEHRFACH KOMBINATION"
    "<─->──────────────────────────────"
    "<A >SETUP A = CURSOR - DARSTELLUNG"
    "<B >SETUP B = CURSOR - LEUCHTDAUER"
    "<C >SETUP C = CURSOR - EINZELTASTE"
    "[PROGRAMM]"
    "<C >COPYRIGHT"
    "<S >SOUNDS"
    "<─->─────────"
    "<E >ENDE/EXIT");
// A single list, with a plus sign in the title's place. Blanks after the closing angle bracket
// belong to the entry's text and take up room on the screen.
const std::string YesNo = "[+]<J > JA<N > NEIN ";
const std::string GlowTime = "[+]<1 >1 SEKUNDE<2 >2 SEKUNDEN<3 >3 SEKUNDEN<4 >4 SEKUNDEN<5 >5 SEKUNDEN";
const std::string WithSeparator = cp437FromUtf8("[+]<a >ALPHA<─->─────<b >BETA");

constexpr KeyWord Up = 0x4800, Down = 0x5000, Left = 0x4B00, Right = 0x4D00;
constexpr KeyWord Enter = EnterKey, Esc = EscKey;
constexpr KeyWord key(char c)
{
    // The step through unsigned char matters where char is signed: '\xC4' would otherwise widen to
    // 0xFFC4 instead of 0x00C4. The scan code stays zero, so such a key is matched by its
    // character alone.
    return static_cast<KeyWord>(static_cast<unsigned char>(c));
}
// The separators' own key once the texts are in code page 437. Tests press it to show that it
// chooses nothing.
const KeyWord LineKey = key('\xC4');

// The centre of a text cell, in pixels.
int cellX(int column)
{
    // Columns count from 1 and are 8 pixels wide: column 5 covers x 32 to 39 and gives 36.
    return 8 * (column - 1) + 4;
}
int cellY(int row)
{
    // Rows are 14 pixels high: row 2 covers y 14 to 27 and gives 21.
    return 14 * (row - 1) + 7;
}

// Tells which colours occur in the cell, not where. Compared as an exact set, it catches a stray
// colour as well as a missing one. Row and column must lie within the 25 by 80 cells of the
// screen.
std::set<int> coloursOfCell(const Framebuffer& fb, int row, int column)
{
    std::set<int> colours;
    for (int y = 14 * (row - 1); y < 14 * row; ++y) {
        for (int x = 8 * (column - 1); x < 8 * column; ++x) colours.insert(fb.at(x, y));
    }
    return colours;
}

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Distinct colours let the layout tests tell the parts apart: 1 and 15 are the highlight's
        // ground and text, also in pop-up lists, and 8 is the separator line.
        kit.menus().setMenuColours({1, 15, 8});
        kit.menus().setPopupColours({3, 0, 4});
        kit.windows().setShadow(true, 8, 8);
        // The braces build the string from two characters; a plain literal would end at the zero
        // byte.
        kit.keyboard().setExitKeys(std::string{'\0', '\x2D'});
        kit.keyboard().exitKeysOn();
        // A backdrop with the title screen's lines above and below the bar.
        fillBox(kit.screen(), 0, 0, 639, 349, 5);
        // Pixel rows 13 and 28 lie just outside text row 2, which covers 14 to 27, so a bar one
        // pixel too tall would rub out a line.
        drawLine(kit.screen(), 0, 13, 639, 13, 0);
        drawLine(kit.screen(), 0, 28, 639, 28, 0);
    }

    struct Choice {
        int menu;
        int item;
        friend bool operator==(const Choice&, const Choice&) = default;
    };
    // The menu and entry to open at go in through m and i, which come back holding the choice. The
    // call blocks until a choice, Esc or an exit key, so the script must already hold one of
    // these.
    Choice runBar(int menu, int item)
    {
        std::int16_t m = static_cast<std::int16_t>(menu);
        std::int16_t i = static_cast<std::int16_t>(item);
        kit.menus().menuBar(BarText, 3, 0, 14, 3, m, i);
        return {m, i};
    }
    // What the player saw when the next scripted step came.
    void snapshotInto(Framebuffer& shot)
    {
        // Takes its place in the script, so it has to be queued before the key that closes the
        // menu. shot is held by reference and must live until the step has run.
        host.step([this, &shot](InputState&) { shot = host.presented; });
    }

    FakeHost host;
    Kit kit{host};
};

// --- the menu text -------------------------------------------------------------------------

TEST(MenuTextTest, SplitsTitlesAndEntriesWithKeysAndSeparators)
{
    // The text is already one byte per character, so the line comes out as 30 bytes of 0xC4. A
    // separator keeps its place in the list: SETUP B has index 4 here and is entry 5 for the bar.
    const auto menus = parseMenuText(BarText);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].title, "SPIEL");
    EXPECT_EQ(menus[1].title, "PROGRAMM");
    ASSERT_EQ(menus[0].entries.size(), 6u);
    ASSERT_EQ(menus[1].entries.size(), 4u);
    EXPECT_EQ(menus[0].entries[4].key, 'B');
    EXPECT_EQ(menus[0].entries[4].text, "SETUP B = CURSOR - LEUCHTDAUER");
    EXPECT_TRUE(menus[0].entries[2].separator);
    EXPECT_EQ(menus[0].entries[2].text, std::string(30, '\xC4'));
    EXPECT_FALSE(menus[1].entries[3].separator);
    EXPECT_EQ(menus[1].entries[3].text, "ENDE/EXIT");

    const auto list = parseMenuText(YesNo);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].title, "+");
    ASSERT_EQ(list[0].entries.size(), 2u);
    EXPECT_EQ(list[0].entries[0].text, " JA");
    EXPECT_EQ(list[0].entries[1].text, " NEIN ") << "trailing blank kept";
}

// --- the bar by keys --------------------------------------------------------------------------

struct BarKeysCase {
    const char* name;
    // Where the bar opens. 0, or a number past the last menu such as 3, opens none.
    int menu;
    int item;
    std::vector<KeyWord> keys;
    int chosenMenu;
    int chosenItem;
    // Outlives the choice: Esc from menu 2 returns 0, 0 but leaves 2 here.
    int lastOpen;
};

class BarKeysTest : public MenusTest, public ::testing::WithParamInterface<BarKeysCase> {};

TEST_P(BarKeysTest, KeysLeadToTheChoice)
{
    const BarKeysCase& c = GetParam();
    for (const KeyWord k : c.keys) host.type({k});
    EXPECT_EQ(runBar(c.menu, c.item), (Choice{c.chosenMenu, c.chosenItem}));
    EXPECT_EQ(kit.menus().lastOpenMenu(), c.lastOpen);
    EXPECT_TRUE(host.scriptDone()) << "the bar returned before its last key";
}

// In DownSkipsTheSeparator, Enter opens menu 1 at entry 1 and the two Downs go to 2 and then 4. An
// open menu's entry keys come before the title keys: after P, S picks SOUNDS (2, 2) instead of
// opening SPIEL. Changing menus forgets the entry, so from 1, 5 Right and Left come back to 1, 1.
INSTANTIATE_TEST_SUITE_P(
    GameMenus, BarKeysTest,
    ::testing::Values(BarKeysCase{"EnterOpensTheFirstMenu", 0, 0, {Enter, Enter}, 1, 1, 1},
                      BarKeysCase{"DownOpensAndMoves", 0, 0, {Down, Down, Enter}, 1, 2, 1},
                      BarKeysCase{"DownSkipsTheSeparator", 0, 0, {Enter, Down, Down, Enter}, 1, 4, 1},
                      BarKeysCase{"UpSkipsTheSeparator", 1, 4, {Up, Enter}, 1, 2, 1},
                      BarKeysCase{"UpWrapsToTheLastEntry", 0, 0, {Enter, Up, Enter}, 1, 6, 1},
                      BarKeysCase{"DownWrapsToTheFirstEntry", 1, 6, {Down, Enter}, 1, 1, 1},
                      BarKeysCase{"LeftFromNoMenuOpensTheLast", 0, 0, {Left, Enter}, 2, 1, 2},
                      BarKeysCase{"RightWrapsRound", 0, 0, {Right, Right, Right, Enter}, 1, 1, 1},
                      BarKeysCase{"LeftWrapsRound", 1, 2, {Left, Enter}, 2, 1, 2},
                      BarKeysCase{"SwitchedMenuOpensAtItsFirstEntry", 1, 5, {Right, Left, Enter}, 1, 1, 1},
                      BarKeysCase{"ProgramMenuWrapsUp", 2, 1, {Up, Enter}, 2, 4, 2},
                      BarKeysCase{"ProgramMenuSkipsItsSeparator", 2, 2, {Down, Enter}, 2, 4, 2},
                      BarKeysCase{"TitleKeyAndEntryKeyInLowerCase", 0, 0, {key('p'), key('e')}, 2, 4, 2},
                      BarKeysCase{"EntryKeyChoosesOnlyInTheOpenMenu", 0, 0, {key('S'), key('c')}, 1, 6, 1},
                      BarKeysCase{"SameKeyInTheOtherMenu", 0, 0, {key('P'), key('C')}, 2, 1, 2},
                      BarKeysCase{"EntryKeyBeatsTitleKey", 0, 0, {key('P'), key('S')}, 2, 2, 2},
                      BarKeysCase{"TitleKeyFromAnOpenMenu", 1, 1, {key('P'), Enter}, 2, 1, 2},
                      BarKeysCase{"SeparatorKeyDoesNothing", 1, 2, {LineKey, Enter}, 1, 2, 1},
                      BarKeysCase{"OpensAtTheGivenEntry", 2, 4, {Enter}, 2, 4, 2},
                      BarKeysCase{"OpensAtTheFirstEntryForASeparator", 1, 3, {Enter}, 1, 1, 1},
                      BarKeysCase{"OpensAtTheFirstEntryForItemZero", 2, 0, {Enter}, 2, 1, 2},
                      BarKeysCase{"KeypadEnterChooses", 1, 5, {KeypadEnterKey}, 1, 5, 1},
                      BarKeysCase{"EscLeavesAnOpenMenu", 2, 2, {Down, Esc}, 0, 0, 2},
                      BarKeysCase{"EscLeavesTheBareBar", 0, 0, {key('x'), Up, Esc}, 0, 0, 0},
                      BarKeysCase{"UnknownMenuNumberOpensNothing", 3, 1, {Esc}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A host in a page hears what the lists show through the page's door; the
// hosts without a page (every other test here) run the same lists without one.
class PageHost : public FakeHost, public Page {
public:
    std::vector<std::string> said;
    bool settingsStoredElsewhere() override { return false; }
    void gameUnderway(bool) override {}
    void announce(std::string_view sentence) override { said.emplace_back(sentence); }
    void languageInForce(std::string_view) override {}
    void expectFile(const std::string&) override {}
};

TEST(MenusPageTest, AHostInAPageHearsTheListAndItsMovedHighlight)
{
    PageHost host;
    Kit kit(host);
    kit.menus().setSpokenLists("menu {}: {}, {}", "list: {}; on {}");
    host.type({Down, Enter});
    EXPECT_EQ(kit.menus().popupList(6, 23, 1, YesNo), 2);
    // Opening announces the entire list and the current entry, a move just the new entry, and
    // Enter nothing more. The blanks around the texts are trimmed.
    EXPECT_EQ(host.said, (std::vector<std::string>{"list: JA, NEIN; on JA", "NEIN"}));
}

TEST_F(MenusTest, ExitKeyLeavesAtOnceAndStaysInTheBuffer)
{
    for (const int menu : {0, 1}) {
        host.typeAhead({key('x'), AltX, key('a')});
        EXPECT_EQ(runBar(menu, 1), (Choice{0, 0}));
        EXPECT_EQ(kit.menus().lastOpenMenu(), menu);
        // The bar leaves Alt-X unread, so its caller can still find it and act on it.
        EXPECT_EQ(kit.keyboard().readExitKey(), std::string({'\0', '\x2D'}));
        EXPECT_EQ(kit.windows().depth(), 0);
        // The 'a' behind Alt-X is still waiting. In the second round it would stand ahead of the
        // new keys, and in the open game menu it is the key of entry 4.
        kit.keyboard().flushKeys();
    }
}

TEST_F(MenusTest, HelpKeyShowsTheHelpAndTheBarGoesOnAsItWas)
{
    int shown = 0;
    int depthWhenShown = -1;
    // The locals are captured by reference, so the handler may run only while this test body does.
    kit.menus().setHelpKey(F1, [&] {
        ++shown;
        depthWhenShown = kit.windows().depth();
    });
    // The help over the open game menu, then Down and Enter choose its second entry.
    host.type({F1, Down, Enter});
    EXPECT_EQ(runBar(1, 1), (Choice{1, 2}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(depthWhenShown, 1) << "the pulled-down menu stays open under the help";

    // In a pop-up list the key means nothing.
    host.type({F1, Enter});
    EXPECT_EQ(kit.menus().popupList(6, 23, 2, YesNo), 2);
    EXPECT_EQ(shown, 1);
}

TEST_F(MenusTest, EachHelpKeyShowsItsOwnAndSettingOneAgainReplacesIt)
{
    std::vector<std::string> shown;
    kit.menus().setHelpKey(F1, [&] { shown.push_back("first rules"); });
    // Takes the place of the handler before it, so F1 runs one handler and not two.
    kit.menus().setHelpKey(F1, [&] { shown.push_back("rules"); });
    kit.menus().setHelpKey(F2, [&] { shown.push_back("record"); });
    host.type({F2, F1, Enter});
    EXPECT_EQ(runBar(1, 1), (Choice{1, 1}));
    EXPECT_EQ(shown, (std::vector<std::string>{"record", "rules"}));
}

// --- the bar by mouse ----------------------------------------------------------------------------

struct Point {
    int x;
    int y;
};
// SPIEL fills columns 3 to 7 of the bar and PROGRAMM columns 11 to 18, so both points lie inside
// their titles.
const Point SpielTitle{cellX(5), cellY(2)};
const Point ProgrammTitle{cellX(14), cellY(2)};
Point gameEntry(int n)
{
    // Entry 1 is on row 4, below the bar and the frame's top line. The separator takes a row too,
    // so entry 4 is on row 7.
    return {cellX(10), cellY(n + 3)};
}
Point programEntry(int n)
{
    return {cellX(13), cellY(n + 3)};
}
// Outside the bar, the pulled-down menus and the pop-up list that PopupClicks opens.
const Point Elsewhere{cellX(60), cellY(20)};

struct BarClicksCase {
    const char* name;
    int menu;
    std::vector<Point> clicks;
    std::vector<KeyWord> keysAfter;
    int chosenMenu;
    int chosenItem;
};

class BarClicksTest : public MenusTest, public ::testing::WithParamInterface<BarClicksCase> {};

TEST_P(BarClicksTest, ClicksLeadToTheChoice)
{
    const BarClicksCase& c = GetParam();
    for (const Point p : c.clicks) host.click(p.x, p.y);
    for (const KeyWord k : c.keysAfter) host.type({k});
    EXPECT_EQ(runBar(c.menu, 1), (Choice{c.chosenMenu, c.chosenItem}));
    EXPECT_TRUE(host.scriptDone());
}

// Where a click closes the menu, the keys after it prove it. With the game menu still open, Down
// and Enter would give 1, 2; from the bare bar Down opens it at entry 1. In the same way Right and
// Enter would give 2, 1 from the open game menu, but give 1, 1 from the bare bar.
INSTANTIATE_TEST_SUITE_P(
    GameMenus, BarClicksTest,
    ::testing::Values(BarClicksCase{"TitleThenEntry", 0, {SpielTitle, gameEntry(5)}, {}, 1, 5},
                      BarClicksCase{"OtherTitleThenEntry", 1, {ProgrammTitle, programEntry(4)}, {}, 2, 4},
                      BarClicksCase{"EntryOfTheMenuOpenedAtStart", 2, {programEntry(2)}, {}, 2, 2},
                      BarClicksCase{"OpenTitleClosesItsMenu", 1, {SpielTitle}, {Down, Enter}, 1, 1},
                      BarClicksCase{"SeparatorClosesTheMenu", 1, {gameEntry(3)}, {Right, Enter}, 1, 1},
                      BarClicksCase{"ElsewhereClosesTheMenu", 2, {Elsewhere}, {Enter, Enter}, 1, 1},
                      BarClicksCase{"ElsewhereOnTheBareBarDoesNothing", 0, {Elsewhere, gameEntry(1)}, {Esc}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A finger on the separator line chooses the entry nearer to it: the one
// above in the line's upper half, the one below in its lower half. The
// mouse there closes the menu (SeparatorClosesTheMenu).
TEST_F(MenusTest, FingerOnTheSeparatorTakesTheNearerEntry)
{
    // The separator is entry 3 on row 6, pixel rows 70 to 83. Its upper half, 70 to 76, goes to
    // entry 2 and its lower half, 77 to 83, to entry 4. The taps hit the first and last pixel row
    // of each half.
    const int separatorTop = cellY(6) - CellHeight / 2;
    for (const auto& [y, chosen] : {std::pair{separatorTop, 2}, std::pair{separatorTop + CellHeight / 2 - 1, 2},
                                    std::pair{separatorTop + CellHeight / 2, 4}, std::pair{separatorTop + 13, 4}}) {
        host.tap(cellX(10), y);
        EXPECT_EQ(runBar(1, 1), (Choice{1, chosen})) << "tap at row " << y;
        EXPECT_TRUE(host.scriptDone());
    }
}

TEST_F(MenusTest, ReleaseOfAButtonHeldBeforeTheBarIsNoClick)
{
    host.press(gameEntry(2).x, gameEntry(2).y);
    // Lets the kit see the button go down before the bar opens. The release over entry 2 then ends
    // an older press, and Enter takes entry 1.
    kit.mouse().read(1);
    host.release();
    host.type({Enter});
    EXPECT_EQ(runBar(1, 1), (Choice{1, 1}));
}

TEST_F(MenusTest, BarSleepsWhileTheButtonIsHeld)
{
    host.press(gameEntry(2).x, gameEntry(2).y);
    // No read comes between the press and the bar here, so the bar sees the button go down itself
    // and the release completes a click on entry 2.
    host.at(5000).release();
    EXPECT_EQ(runBar(1, 1), (Choice{1, 2})) << "a busy loop would never see the clock reach the release";
    EXPECT_EQ(host.nowMs, 5000u);
}

// --- what the bar leaves and shows -----------------------------------------------------------

TEST_F(MenusTest, BarLeavesTheScreenAsItFoundItAndKeepsTheTitleLines)
{
    host.type({Esc});
    runBar(0, 0);
    // The bar stays drawn after it returns, so a run that chooses nothing gives the picture to
    // compare with.
    const Framebuffer before = kit.screen();
    for (int x : {0, 300, 639}) {
        EXPECT_EQ(before.at(x, 13), 0);
        EXPECT_EQ(before.at(x, 28), 0);
        EXPECT_EQ(before.at(x, 14), 3);
        EXPECT_EQ(before.at(x, 27), 3);
        EXPECT_EQ(before.at(x, 12), 5);
    }

    // The path is 1, 1, then 2, 1, then 2, 2, back to 1, 1, and Up wraps to 1, 6. Each menu opened
    // on the way must put back what it covered.
    host.type({Enter, Right, Down, Left, Up, Enter});
    EXPECT_EQ(runBar(0, 0), (Choice{1, 6}));
    EXPECT_EQ(kit.windows().depth(), 0);
    EXPECT_TRUE(std::equal(before.pixels().begin(), before.pixels().end(), kit.screen().pixels().begin()));
}

TEST_F(MenusTest, PulledDownMenuLayout)
{
    Framebuffer shot;
    snapshotInto(shot);
    host.type({Esc});
    runBar(1, 1);

    struct Cell {
        int row;
        int column;
        std::set<int> colours;
        const char* what;
    };
    // The frame stands in columns 2 and 35. The 32 columns between hold the 30 characters of the
    // longest text and a blank on either side; highlight and separator line cover those blanks
    // too. The shadow fills column 36 but only part of row 11, where backdrop 5 still shows.
    for (const Cell& c : {
             Cell{2, 2, {1}, "blank before the open title"},
             Cell{2, 3, {1, 15}, "S of the open title"},
             Cell{2, 8, {1}, "blank after the open title"},
             Cell{2, 10, {3}, "bar between the titles"},
             Cell{2, 11, {3, 14}, "key P of the closed title"},
             Cell{2, 12, {3, 0}, "R of the closed title"},
             Cell{4, 3, {1}, "blank before the highlighted entry"},
             Cell{4, 4, {1, 15}, "L of the highlighted entry"},
             Cell{4, 34, {1}, "blank after the highlighted entry"},
             Cell{5, 4, {3, 0}, "L of entry 2"},
             Cell{5, 10, {3, 14}, "key 2 of entry 2"},
             Cell{6, 3, {3, 8}, "separator from the first interior column"},
             Cell{6, 34, {3, 8}, "separator to the last interior column"},
             Cell{7, 4, {3, 0}, "S of entry 4"},
             Cell{7, 10, {3, 14}, "key A of entry 4"},
             Cell{4, 2, {0, 3}, "left frame"},
             Cell{4, 35, {0, 3}, "right frame"},
             Cell{10, 20, {0, 3}, "bottom frame below entry 6"},
             Cell{5, 36, {8}, "shadow right of the frame"},
             Cell{11, 20, {8, 5}, "shadow below the frame"},
             Cell{4, 37, {5}, "backdrop beside the shadow"},
         }) {
        EXPECT_EQ(coloursOfCell(shot, c.row, c.column), c.colours) << c.what;
    }
}

// --- pop-up lists --------------------------------------------------------------------------------

struct PopupKeysCase {
    const char* name;
    const std::string* list;
    // The entry highlighted first. 0 or a separator's number falls back to entry 1.
    int current;
    std::vector<KeyWord> keys;
    int chosen;
};

class PopupKeysTest : public MenusTest, public ::testing::WithParamInterface<PopupKeysCase> {};

TEST_P(PopupKeysTest, KeysLeadToTheChoiceAndTheListStaysOpen)
{
    const PopupKeysCase& c = GetParam();
    for (const KeyWord k : c.keys) host.type({k});
    EXPECT_EQ(kit.menus().popupList(6, 23, c.current, *c.list), c.chosen);
    EXPECT_TRUE(host.scriptDone());
    // The window stays open after a choice and after Esc alike; closing it is the caller's task.
    EXPECT_EQ(kit.windows().depth(), 1);
}

// Up from entry 1 of GlowTime wraps to 5. In WithSeparator, Down from 1 goes to 3 because 2 is the
// line. Left and Right switch menus in the bar but have nothing to switch here.
INSTANTIATE_TEST_SUITE_P(
    ChoiceLists, PopupKeysTest,
    ::testing::Values(PopupKeysCase{"EnterTakesTheCurrent", &YesNo, 2, {Enter}, 2},
                      PopupKeysCase{"CurrentOutsideTheListTakesTheFirst", &YesNo, 0, {Enter}, 1},
                      PopupKeysCase{"KeyInLowerCase", &YesNo, 1, {key('n')}, 2},
                      PopupKeysCase{"DownWrapsRound", &YesNo, 1, {Down, Down, Enter}, 1},
                      PopupKeysCase{"UpWrapsRound", &GlowTime, 1, {Up, Enter}, 5},
                      PopupKeysCase{"UpMoves", &GlowTime, 3, {Up, Enter}, 2},
                      PopupKeysCase{"LeftRightAndOtherKeysDoNothing", &GlowTime, 4, {Left, Right, key('x'), Enter}, 4},
                      PopupKeysCase{"DigitKey", &GlowTime, 1, {key('4')}, 4},
                      PopupKeysCase{"EscCancels", &GlowTime, 3, {Down, Esc}, 0},
                      PopupKeysCase{"SeparatorIsSkipped", &WithSeparator, 1, {Down, Enter}, 3},
                      PopupKeysCase{"SeparatorIsNeverCurrent", &WithSeparator, 2, {Enter}, 1},
                      PopupKeysCase{"SeparatorKeyDoesNothing", &WithSeparator, 3, {LineKey, Enter}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenusTest, PopupClicks)
{
    // Frame at row 6, column 23: entries on rows 7 and 8, interior columns 24 to 31.
    struct Case {
        Point click;
        int chosen;
    };
    // The first two clicks hit the blank margins in columns 24 and 31, so an entry can be clicked
    // across its full width. Column 32 and row 9 are the frame, where a click cancels just as it
    // does elsewhere.
    for (const Case& c : {Case{{cellX(24), cellY(8)}, 2}, Case{{cellX(31), cellY(7)}, 1},
                          Case{{cellX(32), cellY(7)}, 0}, Case{{cellX(27), cellY(9)}, 0}, Case{Elsewhere, 0}}) {
        host.click(c.click.x, c.click.y);
        EXPECT_EQ(kit.menus().popupList(6, 23, 1, YesNo), c.chosen) << c.click.x << "," << c.click.y;
        // Needed in each round, since the list stays open and its windows would pile up.
        kit.windows().close(1);
    }
}

TEST_F(MenusTest, PopupLeavesAnExitKeyAndItsWindowCloses)
{
    const Framebuffer before = kit.screen();
    host.typeAhead({Down, AltX});
    // Down has already moved the highlight, yet the exit key gives 0 and not the entry reached.
    EXPECT_EQ(kit.menus().popupList(6, 23, 1, GlowTime), 0);
    EXPECT_EQ(kit.keyboard().readExitKey(), std::string({'\0', '\x2D'}));
    kit.windows().close(1);
    EXPECT_TRUE(std::equal(before.pixels().begin(), before.pixels().end(), kit.screen().pixels().begin()));
}

TEST_F(MenusTest, PopupLayout)
{
    Framebuffer shot;
    snapshotInto(shot);
    host.type({Esc});
    kit.menus().popupList(6, 23, 2, YesNo);

    struct Cell {
        int row;
        int column;
        std::set<int> colours;
        const char* what;
    };
    // The text starts after a margin blank in column 24, and the entry's own blank takes column
    // 25, so J lands in column 26. Entry 2 is current: its key N shows in the highlight's 15, not
    // in the key colour 4.
    for (const Cell& c : {
             Cell{6, 23, {0, 3}, "frame's top left"},
             Cell{7, 24, {3}, "blank before the text"},
             Cell{7, 25, {3}, "the text's own blank"},
             Cell{7, 26, {3, 4}, "key J"},
             Cell{7, 27, {3, 0}, "A"},
             Cell{8, 24, {1}, "highlighted entry"},
             Cell{8, 26, {1, 15}, "N highlighted"},
             Cell{8, 31, {1}, "highlight to the last interior column"},
             Cell{8, 32, {0, 3}, "right frame"},
         }) {
        EXPECT_EQ(coloursOfCell(shot, c.row, c.column), c.colours) << c.what;
    }
}

}  // namespace
}  // namespace kit
