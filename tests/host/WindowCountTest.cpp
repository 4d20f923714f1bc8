// SPDX-License-Identifier: GPL-2.0-or-later
#include <sstream>

#include <gtest/gtest.h>

#include "host/headless/HeadlessHost.h"
#include "kit/Input.h"
#include "kit/Kit.h"

namespace host {
namespace {

TEST(WindowCount, IsACommandWithoutArguments)
{
    const Script script = parseScript("windows\n");
    ASSERT_EQ(script.commands.size(), 1);
    EXPECT_EQ(script.commands[0].kind, ScriptCommand::Kind::Windows);
    EXPECT_EQ(script.commands[0].line, 1);

    try {
        parseScript("key 3\nwindows 1\n");
        FAIL() << "an argument to windows is refused";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line(), 2);
    }
}

// Given the program's kit with windows open and closed between the commands,
// each count follows the input before it and shows the stack as it stands.
TEST(WindowCount, ReportsTheKitsWindowStackAfterTheInputBeforeIt)
{
    std::ostringstream trace;
    HeadlessHost host(parseScript("windows\nkey 3\nwindows\nkey 4\nwindows\n"), "/games/QUINTAR", trace);
    kit::Kit kit(host);
    host.countWindowsWith([&kit] { return kit.windows().depth(); });
    kit::InputState input;

    EXPECT_EQ(host.pollInput(input), 1);
    EXPECT_EQ(trace.str(), "windows 0\n") << "the second count waits for the program to take the key in";

    kit.windows().open(5, 11, 15, 59, 6, "");
    kit.windows().open(8, 20, 3, 10, 1, "");
    EXPECT_EQ(host.pollInput(input), 1);
    EXPECT_EQ(trace.str(), "windows 0\nwindows 2\n");

    kit.windows().close(0);
    EXPECT_EQ(host.pollInput(input), 0);
    EXPECT_EQ(trace.str(), "windows 0\nwindows 2\nwindows 0\n");
    EXPECT_THROW(host.pollInput(input), kit::ProgramReset);
}

}  // namespace
}  // namespace host
