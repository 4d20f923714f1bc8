// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ProgramLocation.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "kit/Cp437.h"
#include "kit/SystemKit.h"

namespace shell {

std::string makeSwitchText(std::string_view commandTail)
{
    // A tail that is empty or all blanks gives npos, which min cuts to the size, since removing
    // more than the view holds is undefined.
    commandTail.remove_prefix(std::min(commandTail.find_first_not_of(' '), commandTail.size()));
    std::string switchText;
    for (char c : commandTail) {
        if (c == ' ' || c == ',' || c == ';') continue;
        switchText += kit::asciiUpper(c);
    }
    // For example, " /m, x" becomes "/MX/".
    return switchText + "/";
}

ProgramLocation makeProgramLocation(std::string_view programPath)
{
    ProgramLocation location;
    location.ProgramPath = std::string(programPath.substr(0, programPath.find('\0')));
    const std::string_view path = location.ProgramPath;
    location.ProgramDir = kit::directoryOf(path);

    std::string_view name = path;
    // Every name starts with an empty prefix, so without the empty check this loop would never
    // end.
    while (!location.ProgramDir.empty() && name.starts_with(location.ProgramDir)) {
        name.remove_prefix(location.ProgramDir.size());
    }
    // The comparison is case-sensitive: "GAME.EXE" gives "GAME", while "game.exe" keeps its ending
    // and its settings file becomes "game.exe.INI".
    constexpr std::string_view Extension = ".EXE";
    while (name.ends_with(Extension)) name.remove_suffix(Extension.size());
    location.ProgramName = std::string(name);
    location.ProgramStem = location.ProgramDir + location.ProgramName;
    return location;
}

}  // namespace shell
