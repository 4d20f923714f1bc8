// SPDX-License-Identifier: GPL-2.0-or-later
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/posix/ChildProcess.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Callback for the wait on the child: true means keep waiting, and the 1 ms sleep keeps the
// polling loop from spinning.
const auto sleepBriefly = [] {
    ::usleep(1000);
    return true;
};

TEST(ChildProcess, ProgramsThatCannotStartGiveNothing)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("quintara-child-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "QUINTAR!") << "not a program";
    // Without an execute bit the file cannot be started, not even by root.
    fs::permissions(folder / "QUINTAR!", fs::perms::owner_read | fs::perms::owner_write);
    const std::vector<std::string> noArgs;
    EXPECT_EQ(runChildProcess((folder / "missing").string(), noArgs, sleepBriefly), std::nullopt);
    EXPECT_EQ(runChildProcess((folder / "QUINTAR!").string(), noArgs, sleepBriefly), std::nullopt) << "not executable";
    EXPECT_EQ(runChildProcess(folder.string(), noArgs, sleepBriefly), std::nullopt) << "a folder";
    fs::remove_all(folder);
}

TEST(ChildProcess, ExitStatusComesBack)
{
    const std::vector<std::string> exitThree{"-c", "exit 3"};
    EXPECT_EQ(runChildProcess("/bin/sh", exitThree, sleepBriefly), 3);
    // The shell puts its own process id for $$ and so ends itself by SIGTERM. A death by signal n
    // is reported as 128 + n, here 143.
    const std::vector<std::string> killed{"-c", "kill -TERM $$"};
    EXPECT_EQ(runChildProcess("/bin/sh", killed, sleepBriefly), 128 + 15);
}

TEST(ChildProcess, ArgumentsArriveUnchangedWithoutAShell)
{
    const fs::path folder = fs::temp_directory_path() / ("quintara-args-" + std::to_string(::getpid())) / "a b;'$(x)";
    fs::create_directories(folder);
    // A shell would split the folder's name at the space and the semicolon, and would expand the
    // "*". Here both must reach touch as plain names.
    const std::vector<std::string> args{(folder / "QUINTAR.004").string(), (folder / "*").string()};
    int pumped = 0;
    // The comma counts the call and then hands on the true of sleepBriefly, so the wait goes on.
    EXPECT_EQ(runChildProcess("/usr/bin/touch", args, [&] { return ++pumped, sleepBriefly(); }), 0);
    EXPECT_TRUE(fs::exists(folder / "QUINTAR.004"));
    EXPECT_TRUE(fs::exists(folder / "*"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
    fs::remove_all(folder.parent_path());

    // touch may be done before the first poll, so the count is checked only with a child that
    // takes 50 ms.
    const std::vector<std::string> slow{"-c", "sleep 0.05"};
    pumped = 0;
    EXPECT_EQ(runChildProcess("/bin/sh", slow, [&] { return ++pumped, sleepBriefly(); }), 0);
    EXPECT_GT(pumped, 0) << "events are pumped while the child runs";
}

TEST(ChildProcess, AWaitThatGivesUpStopsAndReapsTheChild)
{
    struct StopCase {
        std::vector<std::string> args;
        int status;
    };
    for (const StopCase& c : {
             // exec puts sleep in the shell's place, so SIGTERM ends the child itself: 128 + 15 =
             // 143.
             StopCase{{"-c", "exec sleep 30"}, 128 + 15},
             // A child that ignores SIGTERM is killed after the grace time.
             StopCase{{"-c", "trap '' TERM; sleep 30"}, 128 + 9},
         }) {
        const auto start = std::chrono::steady_clock::now();
        // Given 0.1 s to set its trap, then stopped.
        int polls = 0;
        // The hundredth call returns false, which ends the wait after at least 100 sleeps of 1 ms.
        const auto stopSoon = [&] { return ::usleep(1000), ++polls < 100; };
        EXPECT_EQ(runChildProcess("/bin/sh", c.args, stopSoon), c.status) << c.args[1];
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "a hang, not a stop";
    }
}

}  // namespace
}  // namespace host
