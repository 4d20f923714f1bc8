// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/SettingsLocation.h"

#include "shell/ProgramLocation.h"

namespace shell {

// The closing slash keeps a folder such as "/usrdata/" out, while "/usr/local/" counts as the
// system's.
bool isSystemFolder(std::string_view programDir)
{
    return programDir.starts_with("/usr/");
}

SettingsLocation findSettingsLocation(const ProgramLocation& program, bool programFolderWritable,
                                      std::string_view configHome, std::string_view home)
{
    const std::string besideProgram = program.ProgramStem + ".INI";
    // The single file is both read and written, and no folder has to be made.
    if (programFolderWritable && !isSystemFolder(program.ProgramDir)) return {{besideProgram}, besideProgram, ""};
    std::string config;
    // An empty or relative configHome falls through to home.
    if (configHome.starts_with('/')) {
        config = configHome;
    } else if (home.starts_with('/')) {
        config = std::string(home) + "/.config";
    } else {
        // Nowhere of the player's own: the delivered file is read and kept.
        return {{besideProgram}, "", ""};
    }
    // With or without a final slash, "/home/a/.config" leads to "/home/a/.config/quintara".
    if (!config.ends_with('/')) config += '/';
    const std::string folder = config + "quintara";
    const std::string playersFile = folder + "/" + program.ProgramName + ".INI";
    // The player's file comes first, so once written it hides the one beside the program.
    return {{playersFile, besideProgram}, playersFile, folder};
}

}  // namespace shell
