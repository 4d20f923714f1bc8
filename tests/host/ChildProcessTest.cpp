#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/sdl/ChildProcess.h"

namespace host {
namespace {

namespace fs = std::filesystem;

const auto sleepBriefly = [] { ::usleep(1000); };

TEST(ChildProcess, ProgramsThatCannotStartGiveNothing)
{
    const fs::path folder = fs::temp_directory_path() / ("quintara-child-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "QUINTAR!") << "not a program";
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
    const std::vector<std::string> killed{"-c", "kill -TERM $$"};
    EXPECT_EQ(runChildProcess("/bin/sh", killed, sleepBriefly), 128 + 15);
}

TEST(ChildProcess, ArgumentsArriveUnchangedWithoutAShell)
{
    const fs::path folder = fs::temp_directory_path() / ("quintara-args-" + std::to_string(::getpid())) / "a b;'$(x)";
    fs::create_directories(folder);
    const std::vector<std::string> args{(folder / "QUINTAR.004").string(), (folder / "*").string()};
    int pumped = 0;
    EXPECT_EQ(runChildProcess("/usr/bin/touch", args, [&] { ++pumped, sleepBriefly(); }), 0);
    EXPECT_TRUE(fs::exists(folder / "QUINTAR.004"));
    EXPECT_TRUE(fs::exists(folder / "*"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
    fs::remove_all(folder.parent_path());

    const std::vector<std::string> slow{"-c", "sleep 0.05"};
    pumped = 0;
    EXPECT_EQ(runChildProcess("/bin/sh", slow, [&] { ++pumped, sleepBriefly(); }), 0);
    EXPECT_GT(pumped, 0) << "events are pumped while the child runs";
}

}  // namespace
}  // namespace host
