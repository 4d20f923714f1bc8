// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "host/headless/Script.h"

namespace host {
namespace {

using Kind = ScriptCommand::Kind;

// Fields that are not set here keep their defaults. This matters because the tests compare whole
// commands.
ScriptCommand command(Kind kind, int line)
{
    ScriptCommand c;
    c.kind = kind;
    c.line = line;
    return c;
}
ScriptCommand key(int line, kit::KeyWord word)
{
    ScriptCommand c = command(Kind::Key, line);
    c.key = word;
    return c;
}
ScriptCommand move(int line, int x, int y)
{
    ScriptCommand c = command(Kind::Move, line);
    c.x = x;
    c.y = y;
    return c;
}
ScriptCommand button(Kind kind, int line, int bit)
{
    ScriptCommand c = command(kind, line);
    c.button = bit;
    return c;
}
// Takes milliseconds, although scripts give the time in seconds.
ScriptCommand wait(int line, std::uint64_t ms)
{
    ScriptCommand c = command(Kind::Wait, line);
    c.waitMs = ms;
    return c;
}

TEST(Script, DefaultsDescribeAGermanMachineOnAMondayNoon)
{
    // An empty script must still describe a full machine, since setup lines are optional.
    const Script script = parseScript("");
    EXPECT_EQ(script.setup.clock.year, 2000);
    EXPECT_EQ(script.setup.clock.month, 1);
    EXPECT_EQ(script.setup.clock.day, 3);
    EXPECT_EQ(script.setup.clock.hour, 12);
    EXPECT_EQ(script.setup.clock.weekday, 1);
    EXPECT_EQ(script.setup.countryCode, 49);
    EXPECT_EQ(script.setup.commandTail, "");
    EXPECT_TRUE(script.setup.colourDisplay);
    EXPECT_TRUE(script.commands.empty());
}

TEST(Script, SetupLinesDescribeTheMachine)
{
    // A # after a value starts a comment. The args line loses the blanks at its ends but keeps the
    // two inside, which belong to the command tail.
    const Script script = parseScript(
        "# a lost game on a Sunday\n"
        "clock 1995-03-05 23:59:58\n"
        "country 1   # English weekdays\n"
        "args  /m,  x;y \n"
        "display none\n");
    const kit::DateTime& clock = script.setup.clock;
    // The script gives no weekday, so the 0 for Sunday must be worked out from the date. Comparing
    // arrays checks all seven values at once.
    EXPECT_EQ((std::array{clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second, clock.weekday}),
              (std::array{1995, 3, 5, 23, 59, 58, 0}));
    EXPECT_EQ(script.setup.countryCode, 1);
    EXPECT_EQ(script.setup.commandTail, "/m,  x;y");
    EXPECT_FALSE(script.setup.colourDisplay);
}

TEST(Script, InputLinesBecomeCommandsInOrder)
{
    const Script script = parseScript(
        "key 3\n"
        "key A\n"
        "key ä\n"
        "\n"
        "key space\n"
        "key kp-enter\n"
        "key f10\n"
        "key alt+x\n"
        "key up\n"
        "move 639 349\n"
        "press right\n"
        "release right\n"
        "click 10 20\n"
        "click 1 2 middle\n"
        "wait 1.5\n"
        "wait 0.0004\n"
        "shot out/board.png\n"
        "tap 3 4\n"
        "tap 5 6 right\n");
    ScriptCommand shot = command(Kind::Shot, 17);
    const auto tap = [](int line, int x, int y, int b) {
        ScriptCommand c = command(Kind::Tap, line);
        c.x = x;
        c.y = y;
        c.button = b;
        return c;
    };
    shot.file = "out/board.png";
    // A click becomes four commands that share its line: move, press, a wait of 100 ms and
    // release. A tap stays one command, and both use the left button unless another is named.
    // Times are cut to whole milliseconds, so 1.5 seconds gives 1500 and 0.0004 gives 0.
    const std::vector<ScriptCommand> expected{
        key(1, 0x0433),
        key(2, 0x1E41),
        key(3, 0x2884),
        key(5, 0x3920),
        key(6, 0xE00D),
        key(7, 0x4400),
        key(8, 0x2D00),
        key(9, 0x48E0),
        move(10, 639, 349),
        button(Kind::Press, 11, kit::RightButton),
        button(Kind::Release, 12, kit::RightButton),
        move(13, 10, 20),
        button(Kind::Press, 13, kit::LeftButton),
        wait(13, 100),
        button(Kind::Release, 13, kit::LeftButton),
        move(14, 1, 2),
        button(Kind::Press, 14, kit::MiddleButton),
        wait(14, 100),
        button(Kind::Release, 14, kit::MiddleButton),
        wait(15, 1500),
        wait(16, 0),
        shot,
        tap(18, 3, 4, kit::LeftButton),
        tap(19, 5, 6, kit::RightButton),
    };
    EXPECT_EQ(script.commands, expected);
}

TEST(Script, BadLinesAreReportedWithTheirLineNumber)
{
    // Key names are case-sensitive, positions must lie within 0 to 639 and 0 to 349, and numbers
    // take no sign or exponent. The rows at the end put a setup line after a command, which is
    // refused and reported at the setup line, not at the command before it.
    const std::pair<std::string, int> cases[] = {
        {"jump 3", 1},
        {"key", 1},
        {"key 3 4", 1},
        {"key f11", 1},
        {"key f0", 1},
        {"key alt+-", 1},
        {"key €", 1},
        {"key ESC", 1},
        {"move 640 0", 1},
        {"move 0 350", 1},
        {"move -1 0", 1},
        {"move 1", 1},
        {"\n\nmove a b", 3},
        {"press left\npress", 2},
        {"press top", 1},
        {"release", 1},
        {"click 5 5 both", 1},
        {"click 5", 1},
        {"tap 5 5 both", 1},
        {"tap 640 5", 1},
        {"wait", 1},
        {"wait -1", 1},
        {"wait 1.", 1},
        {"wait .5", 1},
        {"wait 1e3", 1},
        {"shot", 1},
        {"shot a b", 1},
        {"clock 2000-02-30 12:00:00", 1},
        {"clock 2000-01-01 24:00:00", 1},
        {"clock 2000-01-01", 1},
        {"clock 2000-01-01 -1:00:00", 1},
        {"clock 1999-12-31 23:-9:50", 1},
        {"clock 1979-12-31 12:00:00", 1},
        {"country -49", 1},
        {"wait 1.-5", 1},
        {"wait +1", 1},
        {"clock 2000/01/01 12:00:00", 1},
        {"country DE", 1},
        {"display mono", 1},
        {"key 1\nclock 2001-01-01 00:00:00", 2},
        {"wait 1\ncountry 1", 2},
        {"shot a.png\nargs /M", 2},
        {"click 1 1\ndisplay none", 2},
    };
    // A row that is wrongly accepted is recorded and the loop goes on, so one run shows all such
    // rows. An exception of another type is not caught here and fails the test.
    for (const auto& [text, line] : cases) {
        try {
            parseScript(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), line) << text << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace host
