// SPDX-License-Identifier: GPL-2.0-or-later
// Where the settings file lies: beside the program, or in the player's own
// configuration folder when the program's folder is not the player's to
// write or the program is installed for the whole system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct ProgramLocation;

struct SettingsLocation {
    std::vector<std::string> readFrom;  // tried in order; the first one there is read
    std::string writeTo;                // the file the exit sequence writes; empty for none
    std::string folder;                 // made before writing when it is missing; empty for none
};

// A program under /usr is installed for the whole system: its folder belongs
// to the package, which root may write too but no run of the game should.
bool isSystemFolder(std::string_view programDir);

// configHome and home are the values of XDG_CONFIG_HOME and HOME; only an
// absolute one counts. With a writable program folder outside the system's
// the settings stay ProgramStem + ".INI". Otherwise they are the player's
// CONFIG/quintara/NAME.INI, CONFIG being configHome or else home + "/.config";
// until that file exists the game starts from the one beside the program.
SettingsLocation findSettingsLocation(const ProgramLocation& program, bool programFolderWritable,
                                      std::string_view configHome, std::string_view home);

}  // namespace shell
