// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/windows/SettingsLocation.h"

#include <string>

namespace host::win32 {
namespace {

// Chooses where settings are read and written from two facts: whether the program's folder can be
// written, and whether APPDATA is absolute. "C:\x" and "\\server\x" pass isAbsolute; "C:x" does
// not.
bool isAbsolute(std::string_view path)
{
    return (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) || path.starts_with("\\\\");
}

}  // namespace

kit::SettingsLocation findSettingsLocation(std::string_view programDir, std::string_view fileName,
                                           bool programFolderWritable, std::string_view appData)
{
    const std::string besideProgram = std::string(programDir) + std::string(fileName);
    if (programFolderWritable) return {{besideProgram}, besideProgram, ""};
    if (!isAbsolute(appData)) return {{besideProgram}, "", ""};
    std::string folder(appData);
    if (!folder.ends_with('\\') && !folder.ends_with('/')) folder += '\\';
    folder += "Quintara";
    const std::string playersFile = folder + "\\" + std::string(fileName);
    // The order matters: the player's file comes first, the one beside the program is the
    // fallback.
    return {{playersFile, besideProgram}, playersFile, folder};
}

}  // namespace host::win32
