// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "kit/InputClock.h"
#include "kit/Kit.h"
#include "tests/app/RunProgram.h"
#include "tests/support/TestHost.h"

namespace {

using tests::bytes;
using tests::runProgram;
using tests::TestHost;

// Plays short key scripts through the whole program on a TestHost and checks what the run leaves
// there: exit status, files written, settings handed over, sounds and traced text. The settings
// file has to be in host.files before runProgram, which starts from it. A run either returns a
// status or, when the script runs out first, throws kit::ProgramReset.
constexpr std::string_view SoundsOff = "SOUNDS=2\r\nCURSOR=1\r\nGLOW=1\r\nKEY=1\r\n";
// The exit writes six lines, so a file of four gains two empty ones; these tell a written file
// from an untouched one.
constexpr std::string_view SoundsOffWritten = "SOUNDS=2\r\nCURSOR=1\r\nGLOW=1\r\nKEY=1\r\n\r\n\r\n";

struct ExitCase {
    const char* programPath;
    const char* settingsPath;
    // False for drives A: and B:, where the run must still end with status 0.
    bool writes;
};

TEST(ExitSequence, WritesTheSettingsBesideTheProgramExceptOnAFloppy)
{
    for (const ExitCase& c : {
             // The .INI replaces the program's extension, or is appended where there is none.
             ExitCase{"/games/q/QUINTAR", "/games/q/QUINTAR.INI", true},
             ExitCase{"/games/q/GAME", "/games/q/GAME.INI", true},
             ExitCase{"C:\\SPIELE\\QUINTAR.EXE", "C:\\SPIELE\\QUINTAR.INI", true},
             ExitCase{"A:\\QUINTAR.EXE", "A:\\QUINTAR.INI", false},
             ExitCase{"B:\\QUINTAR.EXE", "B:\\QUINTAR.INI", false},
         }) {
        TestHost host("wait 0.5\nkey alt+x\nwait 1\n", c.programPath);
        host.files[c.settingsPath] = bytes(SoundsOff);
        EXPECT_EQ(runProgram(host), 0) << c.programPath;
        EXPECT_EQ(host.written, c.writes ? std::vector<std::string>{c.settingsPath} : std::vector<std::string>{})
            << c.programPath;
        EXPECT_EQ(host.files[c.settingsPath], bytes(c.writes ? SoundsOffWritten : SoundsOff)) << c.programPath;
    }
}

TEST(ExitSequence, AFailedWriteStillEndsWithTheEndSound)
{
    TestHost host("wait 0.5\nkey alt+x\nwait 1\n", "/q/QUINTAR");
    // Sounds are on here, since with SOUNDS=2 there would be no end sound to look for.
    host.files["/q/QUINTAR.INI"] = bytes("SOUNDS=1\r\n");
    host.writesFail = true;
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_EQ(host.sounds.back(), "/q/QUINTAR.005");
}

TEST(ExitSequence, ClosingTheWindowInAWaitSavesAsAltXWould)
{
    // The copyright screen's wait is open when the window is closed.
    TestHost host("wait 0.5\nkey p\nkey c\nwait 5\n", "/q/QUINTAR");
    host.files["/q/QUINTAR.INI"] = bytes(SoundsOff);
    // Falls inside the script's five-second wait, so the close ends the run before the script
    // does.
    host.closeAtMs = 2000;
    EXPECT_EQ(runProgram(host), 0);
    EXPECT_EQ(host.written, std::vector<std::string>{"/q/QUINTAR.INI"});
    EXPECT_EQ(host.files["/q/QUINTAR.INI"], bytes(SoundsOffWritten));
}

TEST(ExitSequence, EachDialogHandsTheSettingsAsTheExitWouldWriteThem)
{
    // Sounds off, then the SOUNDS list cancelled (sounds on), then a reset:
    // the host has the changed settings though the exit never came.
    TestHost host("wait 0.5\nkey p\nkey s\nwait 0.5\nkey esc\nwait 0.5\n", "/q/QUINTAR");
    host.files["/q/QUINTAR.INI"] = bytes(SoundsOff);
    EXPECT_THROW(runProgram(host), kit::ProgramReset);
    EXPECT_TRUE(host.written.empty());
    // A single entry: the cancelled list hands the settings over once, already in the six-line
    // form.
    EXPECT_EQ(host.settingsHanded,
              std::vector<std::vector<std::uint8_t>>{bytes("SOUNDS=1\r\nCURSOR=1\r\nGLOW=1\r\nKEY=1\r\n\r\n\r\n")});
}

TEST(ExitSequence, AResetWritesNothing)
{
    TestHost host("wait 0.5\nkey s\nwait 1\n", "/q/QUINTAR");
    host.files["/q/QUINTAR.INI"] = bytes(SoundsOff);
    EXPECT_THROW(runProgram(host), kit::ProgramReset);
    EXPECT_TRUE(host.written.empty());
}

struct DisplayCase {
    const char* setup;
    int status;
};

TEST(DisplayCheck, RefusesAMissingOrMonochromeDisplayWithoutTouchingAFile)
{
    for (const DisplayCase& c : {
             // Blanks and semicolons drop out of the switch text: "los;/MONO" becomes "LOS/MONO/"
             // and is refused, while "/n m" becomes "/NM/", which holds no "/M", and runs.
             DisplayCase{"display none\n", 1},
             DisplayCase{"args /m\n", 1},
             DisplayCase{"args los;/MONO\n", 1},
             DisplayCase{"args /n m\n", 0},
         }) {
        TestHost host(std::string(c.setup) + "wait 0.5\nkey alt+x\nwait 1\n", "/q/QUINTAR");
        host.files["/q/QUINTAR.INI"] = bytes("SOUNDS=1\r\n");
        EXPECT_EQ(runProgram(host), c.status) << c.setup;
        const bool refused = c.status != 0;
        EXPECT_EQ(host.traced(), refused ? "text KEINE EGA- ODER VGA-COLORKARTE ERKANNT...\n" : "") << c.setup;
        // An accepted run must both write and play, which is why the file above has SOUNDS=1.
        EXPECT_EQ(host.written.empty(), refused) << c.setup;
        EXPECT_EQ(host.sounds.empty(), refused) << c.setup;
    }
}

}  // namespace
