// SPDX-License-Identifier: GPL-2.0-or-later
// Where a POSIX machine keeps the player's settings.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/posix/SettingsLocation.h"

namespace {

// Checks where the settings file is read and written, given the program's folder and the player's
// environment as plain values. A writable program folder outside /usr holds the file itself.
// Otherwise the file goes to a quintara folder below the player's config folder, and the copy
// beside the program is only read. Without a usable config folder or home, nothing is written.
// Each row of the table is passed to one call, and the three parts of its result are compared with
// the row.
struct LocationCase {
    const char* name;
    // Printed when the row fails, since most rows share the same paths.
    const char* programDir;
    // Used unchanged at the end of each path, so GAME.INI replaces QUINTAR.INI in both places
    // while the quintara folder keeps its name.
    const char* fileName;
    // Passed in as an answer, so the rows can describe folders such as /root that need not exist
    // where the test runs.
    bool writable;
    // Counts only as an absolute path. The relative "cfg" is passed over in favour of .config
    // below the home folder.
    const char* configHome;
    // Must be absolute as well: with the home "p" there is no player's folder at all.
    const char* home;
    // In order of preference, the player's own file before the one beside the program. The order
    // is part of the check.
    std::vector<std::string> readFrom;
    // Where it names a file, this is also the first entry of readFrom, so what was saved is found
    // again at the next start.
    std::string writeTo;
    // The folder that holds the player's file, without a slash at its end. It is filled only when
    // the file goes to the config folder, not when it lies beside the program.
    std::string folder;
};

// The /usr rule looks at the start of the path and at whole folder names.
// /usr/local/games/quintara/ counts as a system install even when writable, but /usrgames/q/ and
// /home/p/usr/q/ do not.
TEST(SettingsLocation, BesideAWritableProgramElseThePlayersConfigFolder)
{
    // Each row names its type because a list of bare braces would give the loop no type to deduce.
    // The rows live until the loop ends, so the reference stays valid.
    for (const LocationCase& c : {
             LocationCase{"writable folder",
                          "/home/p/q/",
                          "QUINTAR.INI",
                          true,
                          "/home/p/.cfg",
                          "/home/p",
                          {"/home/p/q/QUINTAR.INI"},
                          "/home/p/q/QUINTAR.INI",
                          ""},
             LocationCase{"XDG_CONFIG_HOME set",
                          "/usr/lib/games/quintara/",
                          "QUINTAR.INI",
                          false,
                          "/home/p/.cfg",
                          "/home/p",
                          {"/home/p/.cfg/quintara/QUINTAR.INI", "/usr/lib/games/quintara/QUINTAR.INI"},
                          "/home/p/.cfg/quintara/QUINTAR.INI",
                          "/home/p/.cfg/quintara"},
             LocationCase{"XDG_CONFIG_HOME with a slash",
                          "/usr/q/",
                          "QUINTAR.INI",
                          false,
                          "/cfg/",
                          "/home/p",
                          {"/cfg/quintara/QUINTAR.INI", "/usr/q/QUINTAR.INI"},
                          "/cfg/quintara/QUINTAR.INI",
                          "/cfg/quintara"},
             LocationCase{"XDG_CONFIG_HOME unset",
                          "/usr/q/",
                          "QUINTAR.INI",
                          false,
                          "",
                          "/home/p",
                          {"/home/p/.config/quintara/QUINTAR.INI", "/usr/q/QUINTAR.INI"},
                          "/home/p/.config/quintara/QUINTAR.INI",
                          "/home/p/.config/quintara"},
             LocationCase{"XDG_CONFIG_HOME relative",
                          "/usr/q/",
                          "QUINTAR.INI",
                          false,
                          "cfg",
                          "/home/p",
                          {"/home/p/.config/quintara/QUINTAR.INI", "/usr/q/QUINTAR.INI"},
                          "/home/p/.config/quintara/QUINTAR.INI",
                          "/home/p/.config/quintara"},
             LocationCase{"another name",
                          "/usr/q/",
                          "GAME.INI",
                          false,
                          "",
                          "/home/p",
                          {"/home/p/.config/quintara/GAME.INI", "/usr/q/GAME.INI"},
                          "/home/p/.config/quintara/GAME.INI",
                          "/home/p/.config/quintara"},
             LocationCase{
                 "no home of one's own", "/usr/q/", "QUINTAR.INI", false, "cfg", "", {"/usr/q/QUINTAR.INI"}, "", ""},
             LocationCase{"a relative home", "/usr/q/", "QUINTAR.INI", false, "", "p", {"/usr/q/QUINTAR.INI"}, "", ""},
             // A system-wide install is never written, even by root, who may
             // write its folder: each player has a file of their own.
             LocationCase{"root and a system install",
                          "/usr/lib/games/quintara/",
                          "QUINTAR.INI",
                          true,
                          "",
                          "/root",
                          {"/root/.config/quintara/QUINTAR.INI", "/usr/lib/games/quintara/QUINTAR.INI"},
                          "/root/.config/quintara/QUINTAR.INI",
                          "/root/.config/quintara"},
             LocationCase{"root and /usr/local",
                          "/usr/local/games/quintara/",
                          "QUINTAR.INI",
                          true,
                          "",
                          "/root",
                          {"/root/.config/quintara/QUINTAR.INI", "/usr/local/games/quintara/QUINTAR.INI"},
                          "/root/.config/quintara/QUINTAR.INI",
                          "/root/.config/quintara"},
             LocationCase{"a copy of one's own outside /usr",
                          "/usrgames/q/",
                          "QUINTAR.INI",
                          true,
                          "",
                          "/root",
                          {"/usrgames/q/QUINTAR.INI"},
                          "/usrgames/q/QUINTAR.INI",
                          ""},
             LocationCase{"a usr folder of one's own",
                          "/home/p/usr/q/",
                          "QUINTAR.INI",
                          true,
                          "",
                          "/home/p",
                          {"/home/p/usr/q/QUINTAR.INI"},
                          "/home/p/usr/q/QUINTAR.INI",
                          ""},
             LocationCase{"a system install and no home",
                          "/usr/q/",
                          "QUINTAR.INI",
                          true,
                          "",
                          "",
                          {"/usr/q/QUINTAR.INI"},
                          "",
                          ""},
         }) {
        // The program folder is passed with its slash, while a config folder may come with or
        // without one: "/cfg/" must give /cfg/quintara with no doubled slash.
        const kit::SettingsLocation location =
            host::findSettingsLocation(c.programDir, c.fileName, c.writable, c.configHome, c.home);
        // These checks do not stop the test, so a failing row shows all its wrong parts and the
        // later rows still run.
        EXPECT_EQ(location.readFrom, c.readFrom) << c.name;
        EXPECT_EQ(location.writeTo, c.writeTo) << c.name;
        EXPECT_EQ(location.folder, c.folder) << c.name;
    }
}

}  // namespace
