// SPDX-License-Identifier: GPL-2.0-or-later
// Where Windows keeps the settings file: beside the program when its folder
// is the player's to write, as on the game disk; else in the player's own
// application data, %APPDATA%\Quintara\ (a program under Program Files).
#pragma once

#include <string_view>

#include "kit/Files.h"

namespace host::win32 {

// programDir ends in a separator; appData is the value of APPDATA, of which
// only an absolute one ("C:\...", "\\server\...") counts. Until the
// player's own file exists the game starts from the one beside the program;
// with no place of the player's own it is read and kept as it is.
kit::SettingsLocation findSettingsLocation(std::string_view programDir, std::string_view fileName,
                                           bool programFolderWritable, std::string_view appData);

}  // namespace host::win32
