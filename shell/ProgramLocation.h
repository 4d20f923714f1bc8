// SPDX-License-Identifier: GPL-2.0-or-later
// The command line switches and the program's own location, from which every
// file of the game is named.
#pragma once

#include <string>
#include <string_view>

namespace shell {

struct ProgramLocation {
    std::string ProgramPath;
    std::string ProgramDir;   // with its trailing separator
    std::string ProgramName;  // without directory and without ".EXE"
    std::string ProgramStem;  // ProgramDir + ProgramName
};

// The command tail with leading blanks removed, in upper case, without
// blanks, commas and semicolons, and with "/" appended.
std::string makeSwitchText(std::string_view commandTail);
ProgramLocation makeProgramLocation(std::string_view programPath);

}  // namespace shell
