// SPDX-License-Identifier: GPL-2.0-or-later
// Where a POSIX machine keeps the settings file: beside the program, or in
// the player's own configuration folder when the program's folder is not
// the player's to write or the program is installed for the whole system.
#pragma once

#include <string_view>

#include "kit/Files.h"

namespace host {

// programDir ends in "/"; configHome and home are the values of
// XDG_CONFIG_HOME and HOME, of which only an absolute one counts. A program
// outside /usr whose folder is writable keeps its settings beside itself,
// programDir + fileName. Otherwise they are the player's
// CONFIG/quintara/fileName, CONFIG being configHome or else home +
// "/.config"; until that file exists the game starts from the one beside
// the program. A program under /usr belongs to the system: every player,
// root included, gets a file of their own, and the delivered one is only read.
kit::SettingsLocation findSettingsLocation(std::string_view programDir, std::string_view fileName,
                                           bool programFolderWritable, std::string_view configHome,
                                           std::string_view home);

}  // namespace host
