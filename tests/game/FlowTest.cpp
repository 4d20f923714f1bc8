// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenChecks.h"
#include "Steps.h"
#include "game/GameFlow.h"
#include "game/Rules.h"
#include "kit/Graphics.h"
#include "kit/Kit.h"
#include "shell/GameServices.h"
#include "shell/MenuDefinitions.h"
#include "shell/Program.h"
#include "shell/Settings.h"
#include "tests/support/TestHost.h"

namespace game {
namespace {

using namespace game::testing;
using Row = std::array<int, 5>;  // colour numbers

constexpr kit::KeyWord Backspace = pc::scan::Backspace << 8 | 0x08;
constexpr int CursorDisplay = 2;
constexpr int GlowTime = 3;
constexpr int ConfirmKey = 4;

struct Options {
    int display = 1;
    int glow = 1;
    int confirmKey = 1;
};

// One program run as far as the game menu needs it, on the test host; once
// the steps have run out, the program idles for a minute before the run ends.
struct Session {
    explicit Session(Options options = {})
    {
        program.location = {"/q/QUINTAR", "/q/", "QUINTAR", "/q/QUINTAR"};
        // Set as the dialogs would, number and value text; sounds on, so that every request shows.
        shell::changeSetting(program.settings, 1, 1);
        shell::changeSetting(program.settings, CursorDisplay, options.display);
        shell::changeSetting(program.settings, GlowTime, options.glow);
        shell::changeSetting(program.settings, ConfirmKey, options.confirmKey);
        game.RemarkTable = fillRemarkTable(shell::germanTexts());
        shell::defineMenus(program);
        kit.startGraphics();
        kit::clearScreen(kit.screen(), 3);
        kit.timer().setHandler([this] {
            ticksInGame += game.state.gameRunning;
            cursorTick(game);
            if (game.state.gameRunning) colourAfterTick.push_back(game.state.cursorColour);
            if (game.state.gameRunning) tickTimesMs.push_back(host.monotonicMs());
        });
        kit.timer().on();
        game.state.random.seed(12345);
        host.onSound = [this] { screenAtSound.push_back(kit.screen()); };
        host.lingerAfterScript(60000);
    }

    // The combination the next game will hide, from a copy of the running sequence.
    SecretCode nextCode(int level) const
    {
        RandomSource copy = game.state.random;
        SecretCode code;
        drawSecretCode(code, level, copy);
        return code;
    }

    void enterRow(const Row& colours)
    {
        for (const int n : colours) host.then(typed(static_cast<char>('0' + n)));
    }

    void then(std::initializer_list<Step> steps)
    {
        for (const Step& step : steps) host.then(step);
    }

    std::vector<std::string> soundsPlayed() const { return host.sounds; }

    tests::TestHost host;
    kit::Kit kit{host};
    shell::Program program{kit};
    shell::GameServices services{program};
    GameContext game{services};
    int ticksInGame = 0;                     // timer ticks served while a game ran
    std::vector<int> colourAfterTick;        // the cursor colour after each of them
    std::vector<std::uint64_t> tickTimesMs;  // and when each ran
    std::vector<kit::Framebuffer> screenAtSound;
};

std::vector<std::string> sounds(std::vector<std::string> extensions)
{
    for (auto& extension : extensions) extension = "/q/QUINTAR" + extension;
    return extensions;
}

Row asRow(const SecretCode& code)
{
    Row row;
    for (std::size_t p = 0; p < 5; ++p) row[p] = code.index[p] - 7;
    return row;
}

// A level-1 row with every colour in a wrong place.
Row rotated(const SecretCode& code)
{
    const Row row = asRow(code);
    return {row[1], row[2], row[3], row[4], row[0]};
}

TEST(GameFlow, CursorGlowsThroughThePegColoursOrStaysBlack)
{
    for (const Options options : {Options{1, 1}, Options{1, 2}, Options{1, 5}, Options{2, 1}, Options{2, 3}}) {
        Session s(options);
        EXPECT_THROW(handleGameMenu(s.game, 1), kit::ProgramReset);

        SCOPED_TRACE(::testing::Message() << "display " << options.display << ", glow " << options.glow);
        ASSERT_GT(s.colourAfterTick.size(), 40u);
        // The game's start runs one tick at once; the countdown reaches 0 every glow-th tick.
        for (std::size_t i = 0; i < s.colourAfterTick.size(); ++i) {
            const int ticks = static_cast<int>(i) + 2;
            const int draws = ticks / options.glow;
            const int expected = draws == 0 ? 8 : options.display == 2 ? 0 : 8 + draws % 8;
            ASSERT_EQ(s.colourAfterTick[i], expected) << "tick " << ticks;
        }
        const int ticks = s.ticksInGame + 1;
        EXPECT_EQ(s.program.settings.line(GlowTime).number, options.glow - ticks % options.glow);
        EXPECT_EQ(s.program.settings.line(GlowTime).valueText, std::to_string(options.glow));
        EXPECT_EQ(s.game.state.headerMarkerColumn, 34 + 4 * (ticks % 5));
        EXPECT_TRUE(showsText(s.kit.screen(), 4, 33, "<?>", s.colourAfterTick.back(), 7, 13));
    }
}

TEST(GameFlow, OnlyTheValueTextTwoMakesTheCursorBlack)
{
    Session s;
    // As a settings file line "CURSOR= 2" reads: the number is 2, the text is not "2".
    s.program.settings.line(CursorDisplay).valueText = " 2";
    s.program.settings.line(CursorDisplay).number = 2;
    EXPECT_THROW(handleGameMenu(s.game, 1), kit::ProgramReset);
    ASSERT_GE(s.colourAfterTick.size(), 2u);
    EXPECT_EQ(s.colourAfterTick[0], 10);
    EXPECT_EQ(s.colourAfterTick[1], 11);
}

TEST(GameFlow, TheConfirmKeyEntersTheColourTheCursorShows)
{
    struct Case {
        Options options;
        kit::KeyWord key;
        std::uint64_t atMs;
        int entered;  // 0: nothing
    };
    // Glow time 5: colour 9 after four seconds, then a step every five, so palette index 12 shows
    // from 19 to 24 seconds. Glow time 1: colour 9 at once, 12 from 3 to 4 seconds.
    const std::vector<Case> cases = {
        {{1, 5, 1}, kit::SpaceKey, 21000, 5}, {{1, 5, 1}, kit::EnterKey, 21000, 0},
        {{1, 5, 2}, kit::EnterKey, 21000, 5}, {{1, 5, 2}, kit::KeypadEnterKey, 21000, 5},
        {{1, 5, 2}, kit::SpaceKey, 21000, 0}, {{2, 5, 1}, kit::SpaceKey, 21000, 0},
        {{1, 1, 1}, kit::SpaceKey, 3900, 5},
    };
    for (const auto& c : cases) {
        Session s(c.options);
        s.then({key(c.key, c.atMs)});
        EXPECT_THROW(handleGameMenu(s.game, 1), kit::ProgramReset);

        const auto& game = s.game.state;
        SCOPED_TRACE(::testing::Message() << "key " << c.key << ", confirm key " << c.options.confirmKey);
        if (c.entered == 0) {
            EXPECT_EQ(game.position, 1);
            continue;
        }
        EXPECT_EQ(game.position, 2);
        EXPECT_EQ(game.score.GuessRow[0], c.entered);
        EXPECT_TRUE(showsText(s.kit.screen(), 4, 33, peg(c.entered), c.entered + 7, 7, 13));
    }
}

TEST(GameFlow, TheNextCellShowsTheCursorOnlyWhenTheCountdownNextRunsOut)
{
    struct Case {
        std::uint64_t escapeAfterMs;
        int nextCursor;  // 0: none yet
    };
    // Glow time 5: the start's tick and those at 1 to 4 seconds draw colour 9; the peg at 4.5
    // seconds runs a tick of its own, so the countdown runs out again at 8 seconds.
    for (const auto& c : std::vector<Case>{{200, 0}, {2400, 0}, {4000, 10}}) {
        Session s({1, 5, 1});
        s.then({typed('2', 4500), key(kit::EscKey, c.escapeAfterMs), typed('x', 1500)});
        handleGameMenu(s.game, 1);

        ASSERT_EQ(s.screenAtSound.size(), 1u);
        const kit::Framebuffer& board = s.screenAtSound[0];
        EXPECT_TRUE(showsText(board, 4, 33, peg(2), 9, 7, 13));
        if (c.nextCursor == 0) {
            EXPECT_TRUE(filled(board, 8 * 36, 42, 8 * 39 - 1, 54, 7)) << c.escapeAfterMs;
        } else {
            EXPECT_TRUE(showsText(board, 4, 37, "<?>", c.nextCursor, 7, 13)) << c.escapeAfterMs;
        }
    }
}

TEST(GameFlow, MouseClicksOnTheLegend)
{
    struct Click {
        int buttons, x, y;
        int pegs;  // colour 3 entered this many times; -1: the game was aborted
    };
    const std::vector<Click> clicks = {
        {1, 130, 118, 1},  {1, 104, 112, 1},  {1, 167, 125, 1},  // inside the swatch of colour 3
        {1, 103, 118, 0},  {1, 168, 118, 0},  {1, 130, 111, 0}, {1, 130, 126, 0},
        {3, 130, 118, 0},  {5, 130, 118, 0},  // the left button together with another
        {1, 130, 300, -1}, {1, 104, 294, -1}, {1, 130, 293, 0}, {1, 130, 308, 0},  // the boxed "ABBRUCH"
    };
    for (const auto& click : clicks) {
        Session s;
        s.then({mouse(click.buttons, click.x, click.y, 1200), mouse(0, click.x, click.y, 100), typed('x', 2000)});
        SCOPED_TRACE(::testing::Message() << "buttons " << click.buttons << " at " << click.x << ", " << click.y);
        if (click.pegs < 0) {
            handleGameMenu(s.game, 1);
            EXPECT_EQ(s.soundsPlayed(), sounds({".008"}));
            continue;
        }
        EXPECT_THROW(handleGameMenu(s.game, 1), kit::ProgramReset);
        EXPECT_EQ(s.game.state.position, 1 + click.pegs);
        if (click.pegs > 0) {
            EXPECT_EQ(s.game.state.score.GuessRow[0], 3);
        }
    }
}

TEST(GameFlow, HoldingTheButtonOnASwatchRepeatsItsColourEveryHalfSecond)
{
    Session s;
    s.then({mouse(kit::LeftButton, 130, 90, 500), mouse(0, 130, 90, 1600)});
    EXPECT_THROW(handleGameMenu(s.game, 2), kit::ProgramReset);
    // At the press and after 0.49, 0.99 and 1.48 seconds.
    EXPECT_EQ(s.game.state.position, 5);
    for (std::size_t p = 0; p < 4; ++p) EXPECT_EQ(s.game.state.score.GuessRow[p], 2);
}

TEST(GameFlow, AnAbortRevealsTheSolutionAndPlaysOnlyTheEndOfGameSound)
{
    const std::vector<std::vector<Step>> aborts = {
        {key(kit::EscKey, 600)},
        {mouse(kit::RightButton, 400, 100, 600), mouse(0, 400, 100, 100)},
        {mouse(kit::LeftButton, 130, 300, 600), mouse(0, 130, 300, 100)},
    };
    for (const auto& abort : aborts) {
        Session s({1, 5, 1});
        // A window below the board stays open.
        s.kit.windows().open(10, 10, 2, 5, 1, "");
        const kit::Framebuffer before = s.kit.screen();
        s.then({typed('4', 700)});
        for (const Step& step : abort) s.host.then(step);
        s.then({typed('x', 1500)});

        handleGameMenu(s.game, 1);

        EXPECT_EQ(s.soundsPlayed(), sounds({".008"}));
        ASSERT_EQ(s.screenAtSound.size(), 1u);
        const SecretCode& code = s.game.state.secret;
        EXPECT_TRUE(filled(s.screenAtSound[0], 8 * 32, 28, 8 * 35 - 1, 40, code.index[0]));
        EXPECT_TRUE(showsText(s.screenAtSound[0], 4, 5, peg(code.index[0] - 7), code.index[0], 7, 13));
        EXPECT_EQ(s.game.state.gameRunning, 0);
        // Counted down to 2 by three ticks, back to the glow time.
        EXPECT_EQ(s.program.settings.line(GlowTime).number, 5);
        EXPECT_EQ(s.game.state.score.rightPositions, 0);
        EXPECT_EQ(s.kit.windows().depth(), 1);
        EXPECT_EQ(changesBetween(before, s.kit.screen()).count, 0);
    }
}

TEST(GameFlow, ASolvedOrLostGameShowsItsScreenAfterTheSolution)
{
    struct Case {
        int solvedOnTry;  // 0: never
        std::vector<std::string> sounds;
        std::vector<std::pair<int, std::string>> lines;  // row, text
        int box;
    };
    const std::vector<Case> cases = {
        {1,
         {".008", ".006"},
         {{14, "MIT DEM  << 1 >>  SPIELZUG."},
          {16,
           "DAS WAR WOHL MEHR GL\x9A"
           "CK ALS VERSTAND !!!"}},
         2},
        {20,
         {".008", ".006"},
         {{14, "MIT DEM  << 20 >>  SPIELZUG."}, {16, "DAS WAR IN LETZTER SEKUNDE, NAJA NOCH EIN TROSTPREIS."}},
         2},
        {0,
         {".008", ".007"},
         {{16, "LEIDER VERLOREN, DIE 20 VERSUCHE WAREN WOHL ZU WENIG,"},
          {17, "VIELLEICHT LAG ES AN ZU SCHLECHTER KONZENTRATION !!!"}},
         1},
    };
    for (const auto& c : cases) {
        Session s;
        const SecretCode code = s.nextCode(1);
        for (int t = 1; t <= 20; ++t) s.enterRow(t == c.solvedOnTry ? asRow(code) : rotated(code));
        s.then({typed('x', 1500), typed('y', 1500)});

        handleGameMenu(s.game, 1);

        SCOPED_TRACE(::testing::Message() << "solved on try " << c.solvedOnTry);
        EXPECT_EQ(s.soundsPlayed(), sounds(c.sounds));
        ASSERT_EQ(s.screenAtSound.size(), 2u);
        for (const auto& [row, text] : c.lines) {
            EXPECT_TRUE(showsText(s.screenAtSound[1], row, 15, text, row == 14 ? 11 : 15, c.box)) << text;
        }
        EXPECT_EQ(s.kit.windows().depth(), 0);
        EXPECT_EQ(s.game.state.score.rightPositions, 0);
    }
}

TEST(GameFlow, EveryTryKeepsItsMarks)
{
    Session s;
    const SecretCode code = s.nextCode(1);
    for (int t = 1; t <= 20; ++t) s.enterRow(rotated(code));
    s.then({typed('x', 1500), typed('y', 1500)});
    handleGameMenu(s.game, 1);

    ASSERT_EQ(s.screenAtSound.size(), 2u);
    for (int row = 4; row <= 23; ++row) {
        EXPECT_TRUE(showsText(s.screenAtSound[0], row, 63, markGlyph, 1, 7, 13)) << row;
        EXPECT_TRUE(filled(s.screenAtSound[0], 8 * 65, 14 * (row - 1), 8 * 67 - 1, 14 * row - 2, 7)) << row;
    }
}

// The header marker counts every run of the cursor tick: the start's, the timer's and those
// after each peg, which stop once the last row is reached.
TEST(GameFlow, NoTickRunsAfterAPegOnTheLastRow)
{
    Session s;
    const SecretCode code = s.nextCode(1);
    for (int t = 1; t <= 19; ++t) s.enterRow(rotated(code));
    s.then({typed('1'), typed('2'), key(kit::EscKey), typed('x', 1500)});
    handleGameMenu(s.game, 1);

    // 19 rows of five pegs, less the fifth of try 19 that reaches the last row.
    const int pegTicks = 19 * 5 - 1;
    EXPECT_EQ(s.game.state.headerMarkerColumn, 34 + 4 * ((1 + s.ticksInGame + pegTicks) % 5));
}

TEST(GameFlow, TheNextGameContinuesTheHeaderMarkerAndTheRandomSequence)
{
    Session s;
    s.then({key(kit::EscKey, 2200), typed('x', 1500)});
    handleGameMenu(s.game, 2);
    const int markerAfterFirst = s.game.state.headerMarkerColumn;
    const SecretCode first = s.game.state.secret;
    const SecretCode second = s.nextCode(2);

    s.then({key(kit::EscKey, 200), typed('x', 1500)});
    std::vector<kit::Framebuffer> frames;
    s.host.onPresent = [&](const kit::Framebuffer& frame) { frames.push_back(frame); };
    handleGameMenu(s.game, 2);

    // The first frame of the second game: the start's tick has drawn the cursor and moved the marker.
    ASSERT_FALSE(frames.empty());
    const int marker = markerAfterFirst == 50 ? 34 : markerAfterFirst + 4;
    EXPECT_TRUE(showsText(frames.front(), 3, marker, "?", 15, 7, 13));
    EXPECT_TRUE(showsText(frames.front(), 4, 33, "<?>", 9, 7, 13));
    EXPECT_EQ(s.game.state.secret.index, second.index);
    EXPECT_NE(s.game.state.secret.index, first.index);
}

TEST(GameFlow, AltXIsIgnoredWhileEnteringAndEndsTheProgramFromTheWaits)
{
    struct Case {
        int waitsBeforeAltX;  // 1: the reveal, 2: the solved screen
        std::vector<std::string> sounds;
    };
    for (const auto& c : std::vector<Case>{{1, {".008"}}, {2, {".008", ".006"}}}) {
        Session s;
        const Row solution = asRow(s.nextCode(1));
        s.then({key(kit::AltX)});
        s.enterRow(solution);
        if (c.waitsBeforeAltX == 2) s.then({typed('x', 1500)});
        s.then({key(kit::AltX, 1500)});

        EXPECT_THROW(handleGameMenu(s.game, 1), shell::ExitRequested);
        EXPECT_EQ(s.soundsPlayed(), sounds(c.sounds));
        EXPECT_EQ(s.game.state.score.GuessRow, solution);
    }
}

TEST(GameFlow, TheRulesPauseTheGameWhichGoesOnWhereItWas)
{
    Session s;
    const Row solution = asRow(s.nextCode(1));
    s.then({typed(static_cast<char>('0' + solution[0])), typed(static_cast<char>('0' + solution[1]))});
    // Six seconds on the first page, the second turned by a click, and Esc
    // closes the window rather than giving the game up.
    s.then({key(kit::F1, 2500), mouse(kit::LeftButton, 300, 200, 6000), mouse(0, 300, 200, 100), key(kit::EscKey)});
    for (std::size_t p = 2; p < 5; ++p) s.then({typed(static_cast<char>('0' + solution[p]), 1200)});
    s.then({typed('x', 1500), typed('x', 1500)});

    handleGameMenu(s.game, 1);

    EXPECT_EQ(s.game.state.score.GuessRow, solution);
    EXPECT_EQ(s.soundsPlayed(), sounds({".008", ".006"}));
    EXPECT_EQ(s.kit.windows().depth(), 0);
    // The one-second tick stood still while the rules were shown, and ran on after.
    std::uint64_t longestGapMs = 0;
    for (std::size_t i = 1; i < s.tickTimesMs.size(); ++i) {
        longestGapMs = std::max(longestGapMs, s.tickTimesMs[i] - s.tickTimesMs[i - 1]);
    }
    EXPECT_GE(longestGapMs, 6000u);
    EXPECT_LT(longestGapMs, 8000u);
}

TEST(GameFlow, TheRecordAndTheHelpPauseTheGameAsTheRulesDo)
{
    struct Case {
        const char* name;
        std::vector<Step> window;  // opened, six seconds, closed
        const char* recorded;      // the game's line in the record, after its date
    };
    const std::vector<Case> cases{
        {"record", {key(kit::F2, 2500), key(kit::EscKey, 6000)}, " 1 solved 1 -\r\n"},
        {"help", {key(kit::F3, 2500), key(kit::F3, 6000), typed('x')}, " 1 solved 1 help\r\n"},
    };
    for (const Case& c : cases) {
        Session s;
        s.program.record.location.writeTo = "/q/QUINTAR.REC";
        const Row solution = asRow(s.nextCode(1));
        s.then({typed(static_cast<char>('0' + solution[0])), typed(static_cast<char>('0' + solution[1]))});
        for (const Step& step : c.window) s.then({step});
        for (std::size_t p = 2; p < 5; ++p) s.then({typed(static_cast<char>('0' + solution[p]), 1200)});
        s.then({typed('x', 1500), typed('x', 1500)});

        handleGameMenu(s.game, 1);

        EXPECT_EQ(s.game.state.score.GuessRow, solution) << c.name;
        EXPECT_EQ(s.soundsPlayed(), sounds({".008", ".006"})) << c.name;
        EXPECT_EQ(s.kit.windows().depth(), 0) << c.name;
        std::uint64_t longestGapMs = 0;
        for (std::size_t i = 1; i < s.tickTimesMs.size(); ++i)
            longestGapMs = std::max(longestGapMs, s.tickTimesMs[i] - s.tickTimesMs[i - 1]);
        EXPECT_GE(longestGapMs, 6000u) << c.name;
        const std::vector<std::uint8_t>& file = s.host.files["/q/QUINTAR.REC"];
        EXPECT_TRUE(std::string(file.begin(), file.end()).ends_with(c.recorded)) << c.name;
    }
}

TEST(GameFlow, BackspaceTakesBackTheLastPegOfARowNotYetScored)
{
    Session s;
    const SecretCode code = s.nextCode(1);
    const Row solution = asRow(code);
    // Nothing to take back on an empty row; the first peg, in its right
    // place, goes again and so does its right position.
    s.then({key(Backspace), typed(static_cast<char>('0' + solution[0])), key(Backspace)});
    s.enterRow(rotated(code));
    // A scored row stays as it is.
    s.then({key(Backspace), key(kit::EscKey), typed('x', 1500)});

    handleGameMenu(s.game, 1);

    ASSERT_GE(s.game.state.scoredRows.size(), 1u);
    EXPECT_EQ(s.game.state.scoredRows[0].pegs, rotated(code));
    EXPECT_EQ(s.game.state.scoredRows[0].rightColours, 5);
    EXPECT_EQ(s.game.state.scoredRows[0].rightPositions, 0);
    EXPECT_EQ(s.game.state.currentRow, 5);
    EXPECT_EQ(s.game.state.position, 1);
    for (int p = 1; p <= 5; ++p) {
        const int colour = rotated(code)[static_cast<std::size_t>(p - 1)];
        EXPECT_TRUE(showsText(s.screenAtSound.at(0), 4, 29 + 4 * p,
                              std::string{'\x11', static_cast<char>('0' + colour), '\x10'}, colour + 7, 7, 13))
            << p;
    }
}

TEST(GameFlow, SetupItemsRunTheirDialogsAtColumn23)
{
    struct Case {
        int item;
        int line;
        char key;
    };
    for (const auto& c : std::vector<Case>{{4, CursorDisplay, '2'}, {5, GlowTime, '4'}, {6, ConfirmKey, '2'}}) {
        Session s;
        s.program.ItemRowBase = static_cast<std::int16_t>(c.item + 4);
        const kit::Framebuffer before = s.kit.screen();
        kit::Framebuffer shown;
        s.host.onPresent = [&](const kit::Framebuffer& frame) { shown = frame; };
        s.then({typed(c.key)});

        handleGameMenu(s.game, c.item);

        SCOPED_TRACE(::testing::Message() << "item " << c.item);
        EXPECT_EQ(s.program.settings.line(c.line).number, c.key - '0');
        EXPECT_EQ(s.program.settings.line(c.line).valueText, std::string(1, c.key));
        const Changes list = changesBetween(before, shown);
        EXPECT_GT(list.count, 0);
        EXPECT_EQ(list.x1, 8 * 22);
        EXPECT_EQ(list.y1, 14 * (c.item + 3));
        EXPECT_EQ(s.kit.windows().depth(), 0);
        EXPECT_EQ(changesBetween(before, s.kit.screen()).count, 0);
    }
}

TEST(GameFlow, TheSeparatorItemDoesNothing)
{
    Session s;
    const kit::Framebuffer before = s.kit.screen();
    handleGameMenu(s.game, 3);
    EXPECT_EQ(changesBetween(before, s.kit.screen()).count, 0);
    EXPECT_EQ(s.game.state.gameRunning, 0);
}

}  // namespace
}  // namespace game
