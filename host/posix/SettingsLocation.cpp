// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix/SettingsLocation.h"

#include <string>

namespace host {

// Works on its arguments alone and never touches the disk, so the caller must find out beforehand
// whether the folder is writable. The result holds the candidate files in order, then the player's
// file and its folder, either left empty where there is none to name.
kit::SettingsLocation findSettingsLocation(std::string_view programDir, std::string_view fileName,
                                           bool programFolderWritable, std::string_view configHome,
                                           std::string_view home)
{
    const std::string besideProgram = std::string(programDir) + std::string(fileName);
    const bool systemProgram = programDir.starts_with("/usr/");
    if (programFolderWritable && !systemProgram) return {{besideProgram}, besideProgram, ""};
    std::string config;
    // An empty or relative value fails this test and falls through to home.
    if (configHome.starts_with('/')) {
        config = configHome;
    } else if (home.starts_with('/')) {
        config = std::string(home) + "/.config";
    } else {
        // Nowhere of the player's own: the delivered file is read and kept.
        return {{besideProgram}, "", ""};
    }
    // Both "/home/a/.config" and "/home/a/.config/" thus lead to "/home/a/.config/quintara".
    if (!config.ends_with('/')) config += '/';
    const std::string folder = config + "quintara";
    const std::string playersFile = folder + "/" + std::string(fileName);
    return {{playersFile, besideProgram}, playersFile, folder};
}

}  // namespace host
