// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "shell/Program.h"
#include "shell/ProgramLocation.h"

namespace {

// Checks the two texts derived at the start of the program: the switch text from the command tail,
// and the folder, name and stem from the program path. Each test walks a table of cases and prints
// the input when a check fails. The switch text closes with a slash even for an empty tail.
// Blanks, commas and semicolons are dropped before the search for /M, but a tab stays.
struct SwitchCase {
    std::string_view commandTail;
    std::string_view switchText;
    bool monochrome;
};

TEST(SwitchText, IsTheUpperCaseTailWithoutSeparatorsAndFindsM)
{
    for (const SwitchCase& c : {
             SwitchCase{"", "/", false},
             SwitchCase{"/M", "/M/", true},
             SwitchCase{"   /m", "/M/", true},
             SwitchCase{"spiel /m los", "SPIEL/MLOS/", true},
             SwitchCase{"a,/m;b", "A/MB/", true},
             SwitchCase{"/mx", "/MX/", true},
             SwitchCase{"/ m", "/M/", true},
             SwitchCase{"/,;M", "/M/", true},
             SwitchCase{"M", "M/", false},
             SwitchCase{"/n /x", "/N/X/", false},
             SwitchCase{"\\m", "\\M/", false},
             SwitchCase{"\tm", "\tM/", false},
         }) {
        const std::string switchText = shell::makeSwitchText(c.commandTail);
        EXPECT_EQ(switchText, c.switchText) << '"' << c.commandTail << '"';
        // The search takes /M wherever it stands, so /mx counts as the switch too, while a bare M
        // or \M does not.
        EXPECT_EQ(switchText.find("/M") != std::string::npos, c.monochrome) << '"' << c.commandTail << '"';
    }
}

struct LocationCase {
    std::string_view path;
    std::string_view dir;
    std::string_view name;
};

TEST(ProgramLocation, SplitsDirectoryAndNameAndDropsExe)
{
    // The last slash or backslash ends the folder. Only upper-case .EXE at the very end is
    // dropped, repeatedly if need be, so a file named just .EXE leaves an empty name. A NUL ends
    // the path: the 15 characters of the last case count only up to QUINTAR.
    for (const LocationCase& c : {
             LocationCase{"/usr/games/quintara/QUINTAR", "/usr/games/quintara/", "QUINTAR"},
             LocationCase{"C:\\GAMES\\QUINTAR.EXE", "C:\\GAMES\\", "QUINTAR"},
             LocationCase{"/opt/q/GAME.EXE", "/opt/q/", "GAME"},
             LocationCase{"/opt/q/GAME.EXE.EXE", "/opt/q/", "GAME"},
             LocationCase{"/opt/q/game.exe", "/opt/q/", "game.exe"},
             LocationCase{"/opt/q/GAME.EXE.BAK", "/opt/q/", "GAME.EXE.BAK"},
             LocationCase{"/opt/q/.EXE", "/opt/q/", ""},
             LocationCase{"/a\\b/c", "/a\\b/", "c"},
             LocationCase{"QUINTAR", "", "QUINTAR"},
             LocationCase{std::string_view("/q/QUINTAR\0junk", 15), "/q/", "QUINTAR"},
         }) {
        const shell::ProgramLocation location = shell::makeProgramLocation(c.path);
        EXPECT_EQ(location.ProgramDir, c.dir) << c.path;
        EXPECT_EQ(location.ProgramName, c.name) << c.path;
        EXPECT_EQ(location.ProgramStem, std::string(c.dir) + std::string(c.name)) << c.path;
    }
}

}  // namespace
