// SPDX-License-Identifier: GPL-2.0-or-later
// Where the game reads and writes its settings, from start-up to the exit
// sequence: beside the program, or the player's own file.
#include <gtest/gtest.h>

#include "kit/Kit.h"
#include "tests/app/RunProgram.h"
#include "tests/support/TestHost.h"

namespace {

using tests::bytes;
using tests::runProgram;
using tests::TestHost;

constexpr std::string_view SoundsOff = "SOUNDS=2\r\nC=1\r\nG=1\r\nK=1\r\nR=0\r\nR=0\r\n";
constexpr std::string_view SoundsOffBlack = "SOUNDS=2\r\nC=2\r\nG=1\r\nK=1\r\nR=0\r\nR=0\r\n";
constexpr std::string_view PlayersOwn = "SOUNDS=2\r\nC=1\r\nG=4\r\nK=2\r\nR=0\r\nR=0\r\n";
constexpr std::string_view PlayersOwnBlack = "SOUNDS=2\r\nC=2\r\nG=4\r\nK=2\r\nR=0\r\nR=0\r\n";
// SETUP A, choice 2 (black only), then Alt+X.
constexpr std::string_view ChooseBlack = "wait 0.5\nkey s\nkey a\nwait 0.5\nkey 2\nwait 0.5\nkey alt+x\nwait 1\n";
const std::string Beside = "/usr/q/QUINTAR.INI";
// The place of the player's own settings is the machine's: the test
// programs built for Windows run on its rule.
#ifdef _WIN32
const std::string PlayersFolder = "C:\\Users\\p\\AppData\\Roaming\\Quintara";
const std::string Players = PlayersFolder + "\\QUINTAR.INI";
const std::pair<std::string, std::string> PlayersPlace = {"APPDATA", "C:\\Users\\p\\AppData\\Roaming"};
#else
const std::string PlayersFolder = "/home/p/.config/quintara";
const std::string Players = PlayersFolder + "/QUINTAR.INI";
const std::pair<std::string, std::string> PlayersPlace = {"HOME", "/home/p"};
#endif

TestHost systemInstall()
{
    TestHost host(ChooseBlack, "/usr/q/QUINTAR");
    host.readOnlyFolders = {"/usr/q/"};
    host.environment = {PlayersPlace};
    host.files[Beside] = bytes(SoundsOff);
    return host;
}

TEST(SettingsLocation, ASystemInstallStartsFromTheDeliveredFileAndSavesThePlayersOwn)
{
    TestHost host = systemInstall();
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_EQ(host.madeFolders, std::vector<std::string>{PlayersFolder});
    EXPECT_EQ(host.written, std::vector<std::string>{Players});
    EXPECT_EQ(host.files[Players], bytes(SoundsOffBlack));
    EXPECT_EQ(host.files[Beside], bytes(SoundsOff));
    EXPECT_TRUE(host.sounds.empty()) << "the delivered file's sounds off";
}

TEST(SettingsLocation, ASystemInstallReadsThePlayersOwnFileOnceThere)
{
    TestHost host = systemInstall();
    host.files[Players] = bytes(PlayersOwn);
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_EQ(host.written, std::vector<std::string>{Players});
    EXPECT_EQ(host.files[Players], bytes(PlayersOwnBlack));
    EXPECT_EQ(host.files[Beside], bytes(SoundsOff));
}

#ifndef _WIN32
// Root may write every folder, the package's too; the game still leaves it
// as the package made it and keeps root's settings in root's home. (A
// program under /usr is the system's by the POSIX machine's rule alone.)
TEST(SettingsLocation, RootInASystemInstallSavesItsOwnFile)
{
    TestHost host = systemInstall();
    host.readOnlyFolders.clear();
    host.environment = {{"HOME", "/root"}};
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_EQ(host.madeFolders, std::vector<std::string>{"/root/.config/quintara"});
    EXPECT_EQ(host.written, std::vector<std::string>{"/root/.config/quintara/QUINTAR.INI"});
    EXPECT_EQ(host.files["/root/.config/quintara/QUINTAR.INI"], bytes(SoundsOffBlack));
    EXPECT_EQ(host.files[Beside], bytes(SoundsOff));
}
#endif

TEST(SettingsLocation, AWritableProgramFolderKeepsItsOwnFile)
{
    TestHost host(ChooseBlack, "/home/p/q/QUINTAR");
    host.environment = {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/home/p/.cfg"}};
    host.files["/home/p/q/QUINTAR.INI"] = bytes(SoundsOff);
    host.files["/home/p/.cfg/quintara/QUINTAR.INI"] = bytes(PlayersOwn);
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_TRUE(host.madeFolders.empty());
    EXPECT_EQ(host.written, std::vector<std::string>{"/home/p/q/QUINTAR.INI"});
    EXPECT_EQ(host.files["/home/p/q/QUINTAR.INI"], bytes(SoundsOffBlack));
}

// A file the player may not read is kept from the game: it is neither read
// as missing nor overwritten with the settings the game started from.
TEST(SettingsLocation, AnUnreadableFileIsLeftAsItIs)
{
    TestHost portable(ChooseBlack, "/q/QUINTAR");
    portable.unreadable = {"/q/QUINTAR.INI"};
    EXPECT_EQ(runProgram(portable), 0);
    EXPECT_TRUE(portable.written.empty());
    EXPECT_EQ(portable.sounds.size(), 2u) << "the built-in settings have the sounds on";

    TestHost system = systemInstall();
    system.unreadable = {Players};
    EXPECT_EQ(runProgram(system), 0);
    EXPECT_TRUE(system.written.empty());
    EXPECT_TRUE(system.sounds.empty()) << "started from the delivered file";
}

TEST(SettingsLocation, NoHomeOfOnesOwnWritesNothing)
{
    TestHost host = systemInstall();
    host.environment.clear();
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_TRUE(host.written.empty());
    EXPECT_EQ(host.files[Beside], bytes(SoundsOff));
}

}  // namespace
