// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "shell/ProgramLocation.h"
#include "shell/SettingsLocation.h"

namespace {

struct LocationCase {
    const char* name;
    const char* programPath;
    bool writable;
    const char* configHome;
    const char* home;
    std::vector<std::string> readFrom;
    std::string writeTo;
    std::string folder;
};

TEST(SettingsLocation, BesideAWritableProgramElseThePlayersConfigFolder)
{
    for (const LocationCase& c : {
             LocationCase{"writable folder",
                          "/home/p/q/QUINTAR",
                          true,
                          "/home/p/.cfg",
                          "/home/p",
                          {"/home/p/q/QUINTAR.INI"},
                          "/home/p/q/QUINTAR.INI",
                          ""},
             LocationCase{"XDG_CONFIG_HOME set",
                          "/usr/lib/games/quintara/QUINTAR",
                          false,
                          "/home/p/.cfg",
                          "/home/p",
                          {"/home/p/.cfg/quintara/QUINTAR.INI", "/usr/lib/games/quintara/QUINTAR.INI"},
                          "/home/p/.cfg/quintara/QUINTAR.INI",
                          "/home/p/.cfg/quintara"},
             LocationCase{"XDG_CONFIG_HOME with a slash",
                          "/usr/q/QUINTAR",
                          false,
                          "/cfg/",
                          "/home/p",
                          {"/cfg/quintara/QUINTAR.INI", "/usr/q/QUINTAR.INI"},
                          "/cfg/quintara/QUINTAR.INI",
                          "/cfg/quintara"},
             LocationCase{"XDG_CONFIG_HOME unset",
                          "/usr/q/QUINTAR",
                          false,
                          "",
                          "/home/p",
                          {"/home/p/.config/quintara/QUINTAR.INI", "/usr/q/QUINTAR.INI"},
                          "/home/p/.config/quintara/QUINTAR.INI",
                          "/home/p/.config/quintara"},
             LocationCase{"XDG_CONFIG_HOME relative",
                          "/usr/q/QUINTAR",
                          false,
                          "cfg",
                          "/home/p",
                          {"/home/p/.config/quintara/QUINTAR.INI", "/usr/q/QUINTAR.INI"},
                          "/home/p/.config/quintara/QUINTAR.INI",
                          "/home/p/.config/quintara"},
             LocationCase{"another name",
                          "/usr/q/GAME",
                          false,
                          "",
                          "/home/p",
                          {"/home/p/.config/quintara/GAME.INI", "/usr/q/GAME.INI"},
                          "/home/p/.config/quintara/GAME.INI",
                          "/home/p/.config/quintara"},
             LocationCase{"no home of one's own", "/usr/q/QUINTAR", false, "cfg", "", {"/usr/q/QUINTAR.INI"}, "", ""},
             LocationCase{"a relative home", "/usr/q/QUINTAR", false, "", "p", {"/usr/q/QUINTAR.INI"}, "", ""},
         }) {
        const shell::SettingsLocation location =
            shell::findSettingsLocation(shell::makeProgramLocation(c.programPath), c.writable, c.configHome, c.home);
        EXPECT_EQ(location.readFrom, c.readFrom) << c.name;
        EXPECT_EQ(location.writeTo, c.writeTo) << c.name;
        EXPECT_EQ(location.folder, c.folder) << c.name;
    }
}

}  // namespace
