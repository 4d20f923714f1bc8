// SPDX-License-Identifier: GPL-2.0-or-later
#include <filesystem>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/common/Png.h"
#include "host/headless/HeadlessHost.h"
#include "host/machine/Files.h"
#include "kit/Input.h"

namespace host {
namespace {

// Plays short scripts through a host with a virtual clock and checks the input, times, machine
// answers, trace and picture that come out. The tests take the program's part: pollInput applies
// at most one input event and costs 1 ms, while waitForEvent moves the clock to the next due
// command or to the deadline, whichever is earlier. A delayed command therefore needs a wait
// before the poll that fetches it. Once the script and any linger time are over, the next poll
// throws ProgramReset. Forever is a deadline no script reaches, so only the script stops such a
// wait.
constexpr std::uint64_t Forever = std::numeric_limits<std::uint64_t>::max();

struct ScriptedMachine {
    // Members are built in the order they are declared, so trace has to stay above host, which
    // writes to it.
    explicit ScriptedMachine(std::string_view script) : host(parseScript(script), "/games/QUINTAR", trace) {}
    std::ostringstream trace;
    HeadlessHost host;
    kit::InputState input;
};

TEST(HeadlessHost, AppliesOneInputEventPerPollAndResetsWhenTheScriptIsDone)
{
    ScriptedMachine run("key 3\nkey 4\nwait 2\nmove 10 20\nclick 30 40 right\n");
    EXPECT_EQ(run.host.pollInput(run.input), 1);
    EXPECT_EQ(run.input.keys.size(), 1);
    EXPECT_EQ(run.host.pollInput(run.input), 1);
    // A key word holds the scan code in its high byte and the character in its low one: 0x04 and
    // '3' (0x33).
    EXPECT_EQ(run.input.keys.pop(), 0x0433);
    EXPECT_EQ(run.input.keys.pop(), 0x0534);

    EXPECT_EQ(run.host.pollInput(run.input), 0) << "the wait holds the next command back";
    // Taking off the 1 ms of the poll just made gives the time of the poll that applied key 4,
    // from which the wait counts.
    const std::uint64_t waitStart = run.host.monotonicMs() - 1;
    run.host.waitForEvent(Forever);
    EXPECT_EQ(run.host.monotonicMs(), waitStart + 2000) << "the clock jumps to the next command";
    EXPECT_EQ(run.host.pollInput(run.input), 1);
    EXPECT_EQ(run.input.mouse.x, 10);
    EXPECT_EQ(run.input.mouse.y, 20);

    // A click takes three events: two polls bring the pointer to 30 and hold the button, and a
    // third lets go after the 0.1 s.
    EXPECT_EQ(run.host.pollInput(run.input), 1);
    EXPECT_EQ(run.host.pollInput(run.input), 1);
    EXPECT_EQ(run.input.mouse.buttons.held(), kit::RightButton);
    EXPECT_EQ(run.input.mouse.x, 30);
    EXPECT_EQ(run.host.pollInput(run.input), 0) << "the button is held for 0.1 s";
    run.host.waitForEvent(Forever);
    EXPECT_EQ(run.host.pollInput(run.input), 1);
    EXPECT_EQ(run.input.mouse.buttons.held(), 0);
    EXPECT_THROW(run.host.pollInput(run.input), kit::ProgramReset);
}

TEST(HeadlessHost, ARunFedInPartsLingersAfterItsLastInput)
{
    ScriptedMachine run("wait 1\nkey 3\n");
    run.host.lingerAfterScript(5000);
    EXPECT_EQ(run.host.pollInput(run.input), 0);
    run.host.waitForEvent(Forever);
    EXPECT_EQ(run.host.pollInput(run.input), 1);
    const std::uint64_t keyMs = run.host.monotonicMs();
    run.host.waitForEvent(Forever);
    EXPECT_EQ(run.host.monotonicMs(), keyMs + 5000) << "the clock stops where the run ends";
    const host::Script more = parseScript("key 4\n");
    run.host.append(more.commands);
    EXPECT_EQ(run.host.pollInput(run.input), 1) << "a continued script runs on at once";
    const std::uint64_t secondKeyMs = run.host.monotonicMs();
    // The poll after this wait ends at 4999 ms past the key and still returns 0; the next one
    // reaches 5000 and ends the run.
    run.host.waitForEvent(secondKeyMs + 4998);
    EXPECT_EQ(run.host.pollInput(run.input), 0);
    EXPECT_THROW(run.host.pollInput(run.input), kit::ProgramReset);
}

TEST(HeadlessHost, VirtualTimePassesByPollsAndDeadlines)
{
    ScriptedMachine run("wait 10\nkey esc\n");
    const std::uint64_t start = run.host.monotonicMs();
    run.host.pollInput(run.input);
    run.host.pollInput(run.input);
    EXPECT_EQ(run.host.monotonicMs(), start + 2);
    run.host.waitForEvent(start + 500);
    EXPECT_EQ(run.host.monotonicMs(), start + 500) << "an earlier deadline wins";
    run.host.waitForEvent(start + 100);
    EXPECT_EQ(run.host.monotonicMs(), start + 500) << "time never runs back";
    run.host.waitForEvent(Forever);
    // The wait began at the first poll, at start + 1. Neither the second poll nor the shorter
    // deadlines began it anew.
    EXPECT_EQ(run.host.monotonicMs(), start + 1 + 10000);
    run.host.waitForEvent(Forever);
    EXPECT_EQ(run.host.monotonicMs(), start + 1 + 10000) << "a due command stops the clock";
    EXPECT_EQ(run.host.pollInput(run.input), 1);
    EXPECT_EQ(run.input.keys.pop(), kit::EscKey);
}

TEST(HeadlessHost, LocalTimeRunsOnFromTheScriptsClock)
{
    // The 1.5 s carry from the second through to the year: 23:59:59 becomes 00:00:00.5, shown as
    // second 0. Weekdays count from Sunday as 0, so Friday is 5 and Saturday 6.
    ScriptedMachine run("clock 1999-12-31 23:59:59\nwait 1.5\nkey 1\n");
    const kit::DateTime before = run.host.localTime();
    EXPECT_EQ(
        (std::array{before.year, before.month, before.day, before.hour, before.minute, before.second, before.weekday}),
        (std::array{1999, 12, 31, 23, 59, 59, 5}));
    run.host.pollInput(run.input);
    run.host.waitForEvent(Forever);
    const kit::DateTime after = run.host.localTime();
    EXPECT_EQ((std::array{after.year, after.month, after.day, after.hour, after.minute, after.second, after.weekday}),
              (std::array{2000, 1, 1, 0, 0, 0, 6}));
}

TEST(HeadlessHost, MachineFactsComeFromTheScript)
{
    ScriptedMachine plain("");
    EXPECT_TRUE(plain.host.hasColourDisplay());
    EXPECT_EQ(plain.host.countryCode(), 49);
    EXPECT_EQ(plain.host.commandTail(), "");
    EXPECT_EQ(plain.host.programPath(), "/games/QUINTAR");
    // These settings hold without a single poll.
    ScriptedMachine set("display none\ncountry 1\nargs /m x\n");
    EXPECT_FALSE(set.host.hasColourDisplay());
    EXPECT_EQ(set.host.countryCode(), 1);
    EXPECT_EQ(set.host.commandTail(), "/m x");
}

TEST(HeadlessHost, SoundsAndTextLinesGoToTheTrace)
{
    ScriptedMachine run("");
    EXPECT_EQ(run.host.playSound("/games/QUINTAR.004", run.input), 0);
    run.host.writeTextLine("KEINE EGA- ODER VGA-COLORKARTE ERKANNT...");
    // Text arrives in code page 437 and is traced as UTF-8.
    run.host.writeTextLine("\x8E\x99\x9A");
    EXPECT_EQ(run.trace.str(),
              "sound /games/QUINTAR.004\n"
              "text KEINE EGA- ODER VGA-COLORKARTE ERKANNT...\n"
              "text ÄÖÜ\n");
}

TEST(HeadlessHost, ShotWritesTheLastPresentedFrameWithoutThePointer)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quintara-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ScriptedMachine run("shot " + (folder / "a.png").string() + "\nkey 1\nshot " +
                        (folder / "missing" / "b.png").string());
    kit::Framebuffer frame;
    frame.set(5, 6, 12);
    run.host.present(frame, kit::Pointer{true, 0, 0});
    frame.set(7, 8, 13);  // drawn, not presented
    // One poll takes the shot and also applies key 1, as a shot is no input event.
    run.host.pollInput(run.input);
    EXPECT_EQ(readFile((folder / "a.png").string(), 1 << 20).bytes, encodeFramePng([] {
                  kit::Framebuffer presented;
                  presented.set(5, 6, 12);
                  return presented;
              }()));
    try {
        run.host.pollInput(run.input);
        // Unlike FAIL, ADD_FAILURE does not return from the test, so the folder is still removed
        // below.
        ADD_FAILURE() << "a shot that cannot be written must fail";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line(), 3);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace host
