// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "shell/ProgramLocation.h"
#include "shell/SettingsLocation.h"

namespace {

// Checks where the settings file is looked for and where it is saved, given the program path,
// whether its folder can be written, and two environment values. A writable folder outside /usr
// keeps the file beside the program, for reading and writing alike. Otherwise the player's config
// folder takes the writing, and the file beside the program stays as a second place to read.
// Without a usable config folder there is nowhere to write, and reading falls back to the
// program's folder alone.
struct LocationCase {
    const char* name;
    const char* programPath;
    // True is not enough for saving beside the program: below /usr the flag is overruled, so that
    // root gets the same answer as a player who cannot write there.
    bool writable;
    // Used only when it is an absolute path; an empty or relative value counts as unset. One slash
    // at its end is not doubled in the result.
    const char* configHome;
    // Gives the config folder as home plus /.config when configHome cannot be used. It must be
    // absolute too: with "p" or an empty home there is no place to save.
    const char* home;
    // The order matters and is compared: the player's own file stands before the one beside the
    // program.
    std::vector<std::string> readFrom;
    // Empty when the settings cannot be saved anywhere; otherwise the same path as the first entry
    // of readFrom.
    std::string writeTo;
    // The folder that holds writeTo when that lies in the player's config folder. Empty when the
    // file stays beside the program or cannot be saved. Its last part is quintara whatever the
    // program is called: GAME changes the file to GAME.INI but not the folder.
    std::string folder;
};

TEST(SettingsLocation, BesideAWritableProgramOutsideTheSystemElseThePlayersConfigFolder)
{
    // The system folder is matched as a whole first part of the path: /usr/local/games/q belongs
    // to it, but /usrgames and /home/p/usr/q do not.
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
             // Root may write the folder of a system install, yet keeps its
             // settings in its own home like every player.
             LocationCase{"root, a system install",
                          "/usr/lib/games/quintara/QUINTAR",
                          true,
                          "",
                          "/root",
                          {"/root/.config/quintara/QUINTAR.INI", "/usr/lib/games/quintara/QUINTAR.INI"},
                          "/root/.config/quintara/QUINTAR.INI",
                          "/root/.config/quintara"},
             LocationCase{"root, /usr/local",
                          "/usr/local/games/q/QUINTAR",
                          true,
                          "",
                          "/root",
                          {"/root/.config/quintara/QUINTAR.INI", "/usr/local/games/q/QUINTAR.INI"},
                          "/root/.config/quintara/QUINTAR.INI",
                          "/root/.config/quintara"},
             LocationCase{"root, a folder of its own",
                          "/root/q/QUINTAR",
                          true,
                          "",
                          "/root",
                          {"/root/q/QUINTAR.INI"},
                          "/root/q/QUINTAR.INI",
                          ""},
             LocationCase{"a folder named like the system's",
                          "/usrgames/QUINTAR",
                          true,
                          "",
                          "/root",
                          {"/usrgames/QUINTAR.INI"},
                          "/usrgames/QUINTAR.INI",
                          ""},
             LocationCase{"a usr folder of one's own",
                          "/home/p/usr/q/QUINTAR",
                          true,
                          "",
                          "/home/p",
                          {"/home/p/usr/q/QUINTAR.INI"},
                          "/home/p/usr/q/QUINTAR.INI",
                          ""},
             LocationCase{"no home of one's own", "/usr/q/QUINTAR", false, "cfg", "", {"/usr/q/QUINTAR.INI"}, "", ""},
             LocationCase{"root without a home", "/usr/q/QUINTAR", true, "", "", {"/usr/q/QUINTAR.INI"}, "", ""},
             LocationCase{"a relative home", "/usr/q/QUINTAR", false, "", "p", {"/usr/q/QUINTAR.INI"}, "", ""},
         }) {
        // The path is split first because the settings file takes its folder and its base name
        // from the program's location.
        const shell::SettingsLocation location =
            shell::findSettingsLocation(shell::makeProgramLocation(c.programPath), c.writable, c.configHome, c.home);
        EXPECT_EQ(location.readFrom, c.readFrom) << c.name;
        EXPECT_EQ(location.writeTo, c.writeTo) << c.name;
        EXPECT_EQ(location.folder, c.folder) << c.name;
    }
}

}  // namespace
