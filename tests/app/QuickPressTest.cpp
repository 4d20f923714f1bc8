// SPDX-License-Identifier: GPL-2.0-or-later
// Quick presses (press and release in one poll, as a touchpad tap arrives)
// played through the whole program at many moments of each screen: each
// does exactly what one click does there, wherever the game's loops,
// pauses and timer ticks stand when it arrives.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/Quintara.h"
#include "kit/Kit.h"
#include "tests/game/ScreenChecks.h"
#include "tests/support/TestHost.h"

namespace {

using game::testing::peg;
using game::testing::showsText;
using tests::bytes;
using tests::TestHost;

// The delivered settings: sounds on, a glow time of one second.
constexpr std::string_view Delivered =
    "SOUNDS=1\r\nCURSOR-DARSTELLUNG=1\r\nCURSOR-LEUCHTDAUER=1\r\nCURSOR-EINZELTASTE=1\r\nRESERVIERT-1=0\r\n"
    "RESERVIERT-2=0\r\n";
// A run started at 09:30:00 hides 8 7 2 6 3 in its first level-1 game.
constexpr std::string_view Start = "clock 1995-03-07 09:30:00\nwait 1\n";
constexpr std::string_view Winning = "key 8\nkey 7\nkey 2\nkey 6\nkey 3\nwait 0.5\n";

// What the run left: the last frame shown, the kit's windows and the host.
struct ProgramRun {
    TestHost host;
    kit::Kit kit{host};

    explicit ProgramRun(const std::string& script) : host(script) { host.files["/q/QUINTAR.INI"] = bytes(Delivered); }
    void play()
    {
        try {
            app::runQuintara(kit);
        } catch (const kit::ProgramReset&) {
            // The script has ended: the program stops where it stands.
        }
    }
    const kit::Framebuffer& screen() const { return host.presented; }
};

// The colour numbers of the pegs in a try row, left to right.
std::vector<int> pegsInRow(const kit::Framebuffer& screen, int row)
{
    std::vector<int> pegs;
    for (int column = 33; column <= 49; column += 4) {
        for (int n = 1; n <= 8; ++n) {
            if (showsText(screen, row, column, peg(n), n + 7, 7, 13)) pegs.push_back(n);
        }
    }
    return pegs;
}

bool boardRunning(ProgramRun& run)
{
    return run.kit.windows().depth() == 1 && showsText(run.screen(), 3, 4, "    TASTENBELEGUNG", 5, 7, 13);
}
bool solutionShown(ProgramRun& run)
{
    return run.kit.windows().depth() == 1 && showsText(run.screen(), 3, 4, "  ERGEBNIS-VERGLEICH", 5, 7, 13);
}
std::string lostGame()
{
    std::string keys;
    for (int t = 0; t < 20; ++t) keys += "key 7\nkey 2\nkey 6\nkey 3\nkey 8\nwait 0.3\n";
    return keys + "wait 0.5\n";
}

// One screen: how the script reaches it, where the tap goes (x, y and the
// button) and what it must leave besides what a click leaves.
struct TapCase {
    const char* name;
    std::string before;
    std::string place;
    // What a click at the same moment must leave alike: the screens of the
    // game and the waits act on the press, the menus on the release; a game
    // started by the menus ticks in the phase of the program's timer, which
    // a click's later release shifts, so that case stands on its own check.
    enum class Like { ClickActingOnPress, ClickActingOnRelease, Nothing } like;
    std::function<::testing::AssertionResult(ProgramRun&)> outcome;
};

::testing::AssertionResult check(bool ok, const std::string& what)
{
    return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << what;
}

::testing::AssertionResult sameAs(ProgramRun& run, ProgramRun& clicked)
{
    const auto pixels = run.screen().pixels();
    const auto clickedPixels = clicked.screen().pixels();
    if (!std::equal(pixels.begin(), pixels.end(), clickedPixels.begin()) ||
        run.screen().palette() != clicked.screen().palette())
        return ::testing::AssertionFailure() << "the screen differs from a click's";
    if (run.kit.windows().depth() != clicked.kit.windows().depth())
        return ::testing::AssertionFailure()
               << run.kit.windows().depth() << " windows open, after a click " << clicked.kit.windows().depth();
    if (run.host.settingsHanded != clicked.host.settingsHanded || run.host.sounds != clicked.host.sounds)
        return ::testing::AssertionFailure() << "the settings or sounds differ from a click's";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult anything(ProgramRun&)
{
    return ::testing::AssertionSuccess();
}

std::string won()
{
    return "key s\nkey 1\nwait 0.5\n" + std::string(Winning);
}

const std::vector<TapCase>& tapCases()
{
    static const std::vector<TapCase> cases{
        {"SwatchEntersOnePeg", "key s\nkey 1\n", "130 62", TapCase::Like::ClickActingOnPress,
         [](ProgramRun& run) {
             return check(boardRunning(run) && pegsInRow(run.screen(), 4) == std::vector<int>{1},
                          "not one peg of colour 1 in a running game");
         }},
        {"AbbruchAborts", "key s\nkey 1\n", "130 300", TapCase::Like::ClickActingOnPress,
         [](ProgramRun& run) {
             return check(solutionShown(run) && pegsInRow(run.screen(), 4).empty(), "no solution shown, or a peg");
         }},
        {"RightButtonAborts", "key s\nkey 1\n", "400 100 right", TapCase::Like::ClickActingOnPress,
         [](ProgramRun& run) {
             return check(solutionShown(run) && pegsInRow(run.screen(), 4).empty(), "no solution shown, or a peg");
         }},
        {"SolutionWaitEndsOnce", won(), "400 200", TapCase::Like::ClickActingOnPress,
         [](ProgramRun& run) {
             return check(run.host.sounds.size() == 3 && run.kit.windows().depth() == 1,
                          "the solved screen is not shown");
         }},
        {"SolvedScreenWaitEnds", won() + "key space\nwait 0.5\n", "400 200 middle", TapCase::Like::ClickActingOnPress,
         [](ProgramRun& run) { return check(!solutionShown(run), "the board is still open"); }},
        {"LostScreenWaitEnds", "key s\nkey 1\nwait 0.5\n" + lostGame() + "key space\nwait 0.5\n", "400 200",
         TapCase::Like::ClickActingOnPress, anything},
        {"CopyrightWaitEnds", "key p\nkey c\n", "300 200", TapCase::Like::ClickActingOnPress, anything},
        {"TitleOpensItsMenu", "", "36 20", TapCase::Like::ClickActingOnRelease, anything},
        // LEVEL 2 lies over the swatch of colour 1: a tap passed on to the game would enter it.
        {"EntryStartsAGame", "key s\n", "120 61", TapCase::Like::Nothing,
         [](ProgramRun& run) {
             return check(boardRunning(run) && pegsInRow(run.screen(), 4).empty(), "no game, or a peg in it");
         }},
        {"EntryOpensItsList", "key s\n", "120 91", TapCase::Like::ClickActingOnRelease, anything},
        {"ListEntryIsChosen", "key s\nkey a\n", "200 131", TapCase::Like::ClickActingOnRelease,
         [](ProgramRun& run) { return check(run.host.settingsHanded.size() == 1, "no setting chosen"); }},
        {"CopyrightEntryShowsItsScreen", "key p\n", "120 47", TapCase::Like::ClickActingOnRelease, anything},
    };
    return cases;
}

// A wait of ms milliseconds in the script.
std::string waitMs(int ms)
{
    const std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    return "wait " + std::to_string(ms / 1000) + "." + fraction + "\n";
}

void PrintTo(const TapCase& c, std::ostream* out)
{
    *out << c.name;
}

class QuickPress : public ::testing::TestWithParam<TapCase> {};

// 80 moments 0.1 s apart over the first 8 s of the screen: a tap does what
// a click (held 0.1 s) does at the same moment.
TEST_P(QuickPress, DoesWhatAClickDoesAtEveryMoment)
{
    const TapCase& c = GetParam();
    for (int ms = 10; ms < 8000; ms += 100) {
        const std::string before = std::string(Start) + c.before + waitMs(ms);
        // A click's release comes 0.1 s after its press: both runs end 0.8 s
        // after what the screen acts on.
        const bool onPress = c.like == TapCase::Like::ClickActingOnPress;
        ProgramRun run(before + "tap " + c.place + (onPress ? "\nwait 0.9\n" : "\nwait 0.8\n"));
        run.play();
        if (c.like != TapCase::Like::Nothing) {
            ProgramRun clicked(before + "click " + c.place + "\nwait 0.8\n");
            clicked.play();
            EXPECT_TRUE(sameAs(run, clicked)) << "a tap " << ms << " ms after the screen came";
        }
        EXPECT_TRUE(c.outcome(run)) << "a tap " << ms << " ms after the screen came";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, QuickPress, ::testing::ValuesIn(tapCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuickPresses, TwoOnASwatch120MsApartEnterOnePeg)
{
    for (const char* pair : {"tap 130 62\nwait 0.12\ntap 130 62\n",
                             "move 130 62\npress left\nwait 0.08\nrelease left\nwait 0.04\npress left\nwait "
                             "0.08\nrelease left\n"}) {
        ProgramRun run(std::string(Start) + "key s\nkey 1\nwait 0.5\n" + pair + "wait 0.8\n");
        run.play();
        EXPECT_EQ(pegsInRow(run.screen(), 4), std::vector<int>{1}) << pair;
    }
}

// Two taps 0.7 s apart, the first at every millisecond of a second, so that
// some land just before a timer tick: each enters its own colour.
TEST(QuickPresses, ATapJustBeforeATimerTickEntersItsColour)
{
    for (int ms = 1000; ms < 2000; ++ms) {
        ProgramRun run(std::string(Start) + "key s\nkey 1\n" + waitMs(ms) +
                       "tap 130 258\nwait 0.7\ntap 130 230\nwait 0.8\n");
        run.play();
        EXPECT_EQ(pegsInRow(run.screen(), 4), (std::vector<int>{8, 7}))
            << "the first tap " << ms << " ms into the game";
    }
}

// Keys typed and a button tapped while the start sound plays: the game
// the keys start runs with no peg and is not aborted.
TEST(QuickPresses, ATapDuringTheStartSoundReachesNoGame)
{
    struct SoundCase {
        int button;
        int x;
        int y;
    };
    for (const SoundCase& c : {SoundCase{kit::RightButton, 400, 100}, SoundCase{kit::LeftButton, 130, 62}}) {
        ProgramRun run(std::string(Start) + "wait 0.8\n");
        bool first = true;
        run.host.duringSound = [&](kit::InputState& input) {
            if (!std::exchange(first, false)) return;
            input.keys.push(0x1F73);  // s
            input.mouse.x = c.x;
            input.mouse.y = c.y;
            input.mouse.buttons.press(c.button, run.host.monotonicMs());
            input.mouse.buttons.release(c.button);
            input.keys.push(0x0231);  // 1
        };
        run.play();
        EXPECT_TRUE(boardRunning(run)) << "button " << c.button;
        EXPECT_TRUE(pegsInRow(run.screen(), 4).empty()) << "button " << c.button;
    }
}

}  // namespace
