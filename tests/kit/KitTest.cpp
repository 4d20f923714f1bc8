// SPDX-License-Identifier: GPL-2.0-or-later
// The kit's keys, mouse, clock, timer event, idle sleep and system queries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeHost.h"
#include "kit/Graphics.h"
#include "kit/Kit.h"

namespace kit {
namespace {

using testing::FakeHost;
using namespace std::string_literals;

// Runs a Kit against a scripted FakeHost and checks what its keyboard, mouse, timer and system
// parts return and what reaches the host. A test queues input or sets host.nowMs, then calls a
// polling method such as readKey(), mouse read() or pause(). The poll takes input, presents a
// changed screen, runs the timer handler or sleeps. A sleep goes through the host, which logs the
// deadline in waitDeadlines and moves its clock on, so input must be queued before the call that
// is to meet it.
class KitTest : public ::testing::Test {
protected:
    // Stands before kit because kit is built on it: members are constructed in this order and
    // destroyed in reverse.
    FakeHost host;
    Kit kit{host};
};

// --- keys ----------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    KeyWord word;
    // One character, or a zero byte and the scan code for a key without one. Those cases need the
    // s suffix, since a plain literal would end at the zero.
    std::string text;
    // Can differ from word: a grey key's low byte 0xE0 is cleared, so 0x48E0 is recorded as
    // 0x4800. With scan code zero, 0xE0 is a real character and 0x00E0 stays.
    KeyWord lastKey;
};

class ReadKeyTest : public KitTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ReadKeyTest, GivesTheKeyAsInkeyAndRecordsTheLastKey)
{
    const KeyCase& c = GetParam();
    host.type({c.word});
    EXPECT_EQ(kit.keyboard().readKey(), c.text);
    EXPECT_EQ(kit.keyboard().lastKey(), c.lastKey);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadKeyTest,
    ::testing::Values(KeyCase{"Letter", 0x1E61, "a", 0x1E61}, KeyCase{"Escape", EscKey, "\x1B", EscKey},
                      KeyCase{"Enter", EnterKey, "\r", EnterKey},
                      KeyCase{"KeypadEnter", KeypadEnterKey, "\r", EnterKey}, KeyCase{"AltX", AltX, "\0\x2D"s, AltX},
                      KeyCase{"KeypadUp", 0x4800, "\0\x48"s, 0x4800}, KeyCase{"GreyUp", 0x48E0, "\0\x48"s, 0x4800},
                      KeyCase{"GreyDelete", 0x53E0, "\0\x53"s, 0x5300},
                      KeyCase{"AlphaTypedOnTheKeypad", 0x00E0, "\xE0", 0x00E0},
                      KeyCase{"Umlaut", 0x2894, "\x94", 0x2894}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, ReadKeyNeverWaitsForAKeyAndKeepsTheLastKey)
{
    host.type({0x1E61});
    kit.keyboard().readKey();
    EXPECT_EQ(kit.keyboard().readKey(), "");
    EXPECT_EQ(kit.keyboard().lastKey(), 0x1E61);
}

TEST_F(KitTest, KeysComeOutInTheOrderTyped)
{
    host.typeAhead({0x1E61, 0x3062, 0x2E63});
    std::string typed;
    for (std::string key = kit.keyboard().readKey(); !key.empty(); key = kit.keyboard().readKey()) typed += key;
    EXPECT_EQ(typed, "abc");
}

TEST_F(KitTest, ReadExitKeyPassesOnlyListedKeysWhileTheListIsOn)
{
    kit.keyboard().setExitKeys("\0\x2D"s);
    host.typeAhead({0x1E61});
    EXPECT_EQ(kit.keyboard().readExitKey(), "a") << "list still off";

    kit.keyboard().exitKeysOn();
    // With the list on, 'a' and Up are taken and dropped, Alt-X is returned and reading stops
    // there.
    host.typeAhead({0x1E61, 0x4800, AltX, 0x3062});
    EXPECT_EQ(kit.keyboard().readExitKey(), "\0\x2D"s);
    EXPECT_EQ(kit.keyboard().lastKey(), AltX);
    EXPECT_EQ(kit.keyboard().readKey(), "b") << "keys behind the exit key stay";

    host.typeAhead({0x1E61, 0x3062});
    EXPECT_EQ(kit.keyboard().readExitKey(), "");
    EXPECT_EQ(kit.keyboard().lastKey(), 0x3062) << "dropped keys were taken";
    EXPECT_EQ(kit.keyboard().readKey(), "");
}

TEST_F(KitTest, ExitKeyListHoldsTwentyKeys)
{
    std::string keys;
    for (int scan = 0x3B; scan < 0x3B + 21; ++scan) keys += "\0"s + static_cast<char>(scan);
    kit.keyboard().setExitKeys(keys);
    kit.keyboard().exitKeysOn();
    // The 20th key is 0x4E00 and the 21st 0x4F00. The first read stops at the 20th; the second
    // drops the 21st and finds nothing more.
    host.typeAhead({0x3B00 + 19 * 0x100, 0x3B00 + 20 * 0x100});
    EXPECT_EQ(kit.keyboard().readExitKey(), "\0"s + static_cast<char>(0x3B + 19));
    EXPECT_EQ(kit.keyboard().readExitKey(), "") << "the 21st key is not in the list";
}

TEST_F(KitTest, FlushKeysTakesPendingKeysAndLeavesTheLastOneAsLastKey)
{
    host.typeAhead({0x1E61});
    kit.keyboard().readKey();
    host.typeAhead({0x3062, AltX});
    // Flushing counts as reading, so the last key moves on from 0x1E61 to the last one thrown
    // away.
    kit.keyboard().flushKeys();
    EXPECT_EQ(kit.keyboard().lastKey(), AltX);
    EXPECT_EQ(kit.keyboard().readKey(), "");
}

// --- close requests --------------------------------------------------------------------

TEST_F(KitTest, CloseRequestThrowsOnceFromAPollOrAPause)
{
    host.requestClose();
    EXPECT_THROW(kit.keyboard().readKey(), CloseRequested);
    EXPECT_NO_THROW(kit.keyboard().readKey());

    // Due well inside the 18 ticks of a one-second pause, so the exception has to come out of the
    // waiting itself.
    host.at(100).requestClose();
    EXPECT_THROW(kit.timer().pause(1.0), CloseRequested);
}

// --- mouse and presenting ------------------------------------------------------------------

TEST_F(KitTest, MouseReportsButtonsAndPosition)
{
    host.press(320, 175, LeftButton | RightButton);
    EXPECT_EQ(kit.mouse().read(1), 3);
    EXPECT_EQ(kit.mouse().read(2), 320);
    EXPECT_EQ(kit.mouse().read(3), 175);
    // The script sends no release, so the zero that follows comes from reset() alone.
    kit.mouse().reset();
    EXPECT_EQ(kit.mouse().read(1), 0);
}

TEST_F(KitTest, FrameIsPresentedOnlyWhenScreenOrVisiblePointerChanged)
{
    kit.keyboard().readKey();
    const int first = host.presents;
    kit.keyboard().readKey();
    EXPECT_EQ(host.presents, first) << "nothing changed";

    drawPoint(kit.screen(), 5, 5, 12);
    kit.keyboard().readKey();
    EXPECT_EQ(host.presents, first + 1);
    EXPECT_EQ(host.presented.at(5, 5), 12);

    host.press(100, 100, 0);
    kit.keyboard().readKey();
    EXPECT_EQ(host.presents, first + 1) << "a hidden pointer moved";

    // Shows are not counted: two calls lead to one new frame.
    kit.mouse().pointerOn();
    kit.mouse().pointerOn();
    kit.keyboard().readKey();
    EXPECT_EQ(host.presents, first + 2);
    EXPECT_TRUE(host.presentedPointer.visible);
    EXPECT_EQ(host.presentedPointer.x, 100);

    host.press(200, 50, 0);
    kit.keyboard().readKey();
    EXPECT_EQ(host.presents, first + 3);
    EXPECT_EQ(host.presentedPointer.x, 200);

    kit.mouse().pointerOff();
    kit.keyboard().readKey();
    EXPECT_FALSE(host.presentedPointer.visible) << "one call hides after two shows";
}

// --- idle sleep -------------------------------------------------------------------------

TEST_F(KitTest, IdlePollSleepsInTheHost)
{
    kit.keyboard().readKey();
    kit.mouse().read(1);
    EXPECT_EQ(host.waitDeadlines.size(), 2u);
}

TEST_F(KitTest, PollDoesNotSleepWhileAKeyWaitsOrAButtonIsHeld)
{
    host.typeAhead({0x1E61, 0x3062});
    kit.keyboard().readKey();
    kit.keyboard().readKey();
    host.press(10, 10);
    kit.mouse().read(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kit.mouse().read(1), LeftButton);
    EXPECT_TRUE(host.waitDeadlines.empty());

    // A press let go at once still shows for the shortest press; then the poll sleeps.
    host.release();
    kit.mouse().read(1);
    EXPECT_EQ(kit.mouse().read(1), LeftButton);
    EXPECT_TRUE(host.waitDeadlines.empty());
    // Past the shortest press the release may show. Only one of the two reads that follow sleeps.
    host.nowMs += MouseButtons::ShortestPressMs;
    kit.mouse().read(1);
    kit.mouse().read(1);
    EXPECT_EQ(host.waitDeadlines.size(), 1u);
}

TEST_F(KitTest, PollsRightAfterTakingAKeyOrDrawingDoNotSleep)
{
    // The game reads a key, then asks the mouse before acting on the key:
    // a second's sleep there would let a timer tick change what the key means.
    host.type({SpaceKey});
    kit.mouse().read(1);
    kit.keyboard().readKey();
    kit.mouse().read(1);
    EXPECT_TRUE(host.waitDeadlines.empty());

    // A drawing keeps just the next poll awake; the one after it has nothing new and sleeps.
    drawPoint(kit.screen(), 3, 3, 7);
    kit.mouse().read(1);
    EXPECT_TRUE(host.waitDeadlines.empty());
    kit.mouse().read(1);
    EXPECT_EQ(host.waitDeadlines.size(), 1u);
}

// --- the clock ---------------------------------------------------------------------------

TEST_F(KitTest, TicksCountTheBiosTimer)
{
    struct Case {
        std::uint64_t ms;
        std::uint32_t ticks;
    };
    // A tick lasts about 54.9 ms and only whole ticks count. One hour gives 65543, already past 16
    // bits, and a full day goes on counting instead of starting again at zero.
    for (const Case c :
         {Case{0, 0}, Case{54, 0}, Case{55, 1}, Case{1000, 18}, Case{3'600'000, 65543}, Case{86'400'000, 1'573'042}}) {
        host.nowMs = c.ms;
        EXPECT_EQ(kit.timer().ticks(), c.ticks) << c.ms << " ms";
    }
}

// Seconds become ticks at about 18.2 a second, rounded to the nearest: 0.5 s is 9.1, so 9; 0.03 s
// is 0.55, so 1; 0.02 s is 0.36, so 0. A negative time does not wait.
struct PauseCase {
    double seconds;
    std::uint64_t startMs;
    std::uint32_t ticks;
};

class PauseTest : public KitTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, WaitsRoundedTicksFromThePresentOne)
{
    const PauseCase& c = GetParam();
    host.nowMs = c.startMs;
    const std::uint32_t start = kit.timer().ticks();
    kit.timer().pause(c.seconds);
    EXPECT_EQ(kit.timer().ticks() - start, c.ticks);
    if (c.ticks > 0) {
        // One millisecond earlier the count must still be short, so pause() returned in the first
        // millisecond of its last tick. The zero-tick cases start at 0 ms, where this subtraction
        // would wrap.
        host.nowMs -= 1;
        EXPECT_LT(kit.timer().ticks() - start, c.ticks) << "waited past the tick";
    }
}

INSTANTIATE_TEST_SUITE_P(Durations, PauseTest,
                         ::testing::Values(PauseCase{0.5, 0, 9}, PauseCase{0.5, 30, 9}, PauseCase{1.0, 1000, 18},
                                           PauseCase{0.03, 0, 1}, PauseCase{0.02, 0, 0}, PauseCase{0.0, 0, 0},
                                           PauseCase{-1.0, 0, 0}));

TEST_F(KitTest, PausePresentsFirstAndKeepsTakingKeys)
{
    drawPoint(kit.screen(), 1, 1, 9);
    // Arrives during the nine ticks. Nine times 54.925 ms is 494.3 ms, so tick 9 is first seen at
    // 495.
    host.at(200).type({0x1E61});
    kit.timer().pause(0.5);
    EXPECT_EQ(host.presented.at(1, 1), 9);
    EXPECT_EQ(host.nowMs, 495u) << "a key does not end the pause";
    EXPECT_EQ(kit.keyboard().readKey(), "a");
}

// --- the one-second timer ------------------------------------------------------------------

class TimerTest : public KitTest {
protected:
    void SetUp() override
    {
        kit.timer().setHandler([this] { firedAtMs.push_back(host.nowMs); });
    }
    // Idle polls until the clock stands at ms.
    void idleUntil(std::uint64_t ms)
    {
        // The empty step only marks the time: the script is not done before the clock reaches ms,
        // and the sleeping polls carry it there. Keys queued earlier would be swallowed by the
        // loop.
        host.at(ms).step([](InputState&) {});
        while (!host.scriptDone()) kit.keyboard().readKey();
    }
    std::vector<std::uint64_t> firedAtMs;
};

TEST_F(TimerTest, FiresOncePerSecondOfOnTime)
{
    kit.timer().on();
    idleUntil(3500);
    EXPECT_EQ(firedAtMs, (std::vector<std::uint64_t>{1000, 2000, 3000}));
}

TEST_F(TimerTest, IntervalStandsStillWhileOff)
{
    kit.timer().on();
    // Uses up 300 ms of the second. The other 700 ms are kept while the timer is off and run on
    // from 5000, which gives 5700.
    host.nowMs = 300;
    kit.timer().off();
    idleUntil(5000);
    EXPECT_TRUE(firedAtMs.empty());
    kit.timer().on();
    idleUntil(6000);
    EXPECT_EQ(firedAtMs, (std::vector<std::uint64_t>{5700}));
}

TEST_F(TimerTest, SecondsMissedBetweenPollsFireOnceAndKeepThePhase)
{
    kit.timer().on();
    // Jumps over the firings due at 1000, 2000 and 3000. One late firing stands for all three, and
    // the next is due at 4000, not 4250.
    host.nowMs = 3250;
    kit.keyboard().readKey();
    idleUntil(4500);
    EXPECT_EQ(firedAtMs, (std::vector<std::uint64_t>{3250, 4000}));
}

TEST_F(TimerTest, HandlerIsNotEnteredFromItsOwnPolls)
{
    int depth = 0;
    int deepest = 0;
    kit.timer().setHandler([&] {
        deepest = std::max(deepest, ++depth);
        // Makes another firing due inside the handler, so a nested entry from the next poll would
        // raise depth to 2.
        host.nowMs += 1500;
        kit.keyboard().readKey();
        --depth;
    });
    kit.timer().on();
    idleUntil(5000);
    EXPECT_EQ(deepest, 1);
}

TEST_F(TimerTest, NoHandlerOrTimerOffSleepsASecondAtMost)
{
    // The handler is set but the timer is off, so the sleep ends at 1000. The second poll starts
    // there with the timer on and no handler, and sleeps until 2000.
    kit.keyboard().readKey();
    kit.timer().on();
    kit.timer().setHandler(nullptr);
    kit.keyboard().readKey();
    EXPECT_EQ(host.waitDeadlines, (std::vector<std::uint64_t>{1000, 2000}));
}

TEST_F(TimerTest, IdlePollSleepsUntilTheNextFiring)
{
    host.nowMs = 100;
    kit.timer().on();
    host.nowMs = 400;
    kit.keyboard().readKey();
    // Switched on at 100, the timer is due at 1100, before the one-second limit at 1400. The same
    // poll fires the handler on waking.
    EXPECT_EQ(host.waitDeadlines, (std::vector<std::uint64_t>{1100}));
    EXPECT_EQ(firedAtMs, (std::vector<std::uint64_t>{1100}));
}

// --- system kit and display ---------------------------------------------------------------

TEST_F(KitTest, ProgramDirectoryKeepsItsSeparator)
{
    struct Case {
        std::string path;
        std::string directory;
    };
    // Both kinds of slash count, and the last one is kept so that a file name can be appended
    // directly.
    for (const Case& c : {Case{"/games/quintara/QUINTAR", "/games/quintara/"}, Case{"/QUINTAR", "/"},
                          Case{"QUINTAR", ""}, Case{"C:\\GAMES\\QUINTAR.EXE", "C:\\GAMES\\"}}) {
        host.path = c.path;
        EXPECT_EQ(kit.system().programPath(), c.path);
        EXPECT_EQ(kit::directoryOf(kit.system().programPath()), c.directory) << c.path;
    }
}

TEST_F(KitTest, AdapterTestFollowsTheColourDisplay)
{
    EXPECT_EQ(kit.adapterTest(), 0);
    EXPECT_EQ(kit.system().monochromeTest(), 0);
    host.colourDisplay = false;
    EXPECT_EQ(kit.adapterTest(), -1);
}

TEST_F(KitTest, GraphicsModeStartsBlankWithTheAdapterPaletteAndPointerHidden)
{
    EXPECT_EQ(kit.system().videoMode(), 0x03);
    // Spoils what startGraphics() has to put back: a pixel, the palette and the hidden pointer.
    drawPoint(kit.screen(), 7, 7, 4);
    kit.screen().setPalette(Palette{});
    kit.mouse().pointerOn();
    host.press(5, 5);
    kit.mouse().read(1);

    kit.startGraphics();
    EXPECT_EQ(kit.system().videoMode(), 0x10);
    EXPECT_EQ(kit.screen().at(7, 7), 0);
    EXPECT_EQ(kit.screen().palette(), EgaPalette);
    kit.keyboard().readKey();
    EXPECT_FALSE(host.presentedPointer.visible);

    kit.setTextMode();
    EXPECT_EQ(kit.system().videoMode(), 0x03);
    // Just the two switches are logged; the text mode the kit starts in did not go through the
    // host.
    EXPECT_EQ(host.videoModes, (std::vector<VideoMode>{VideoMode::Ega640x350, VideoMode::Text80}));
}

}  // namespace
}  // namespace kit
