// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "kit/Kit.h"
#include "shell/Program.h"
#include "shell/ProgramLocation.h"
#include "shell/Sounds.h"
#include "tests/support/TestHost.h"

namespace {

using tests::TestHost;

struct SoundCase {
    std::int16_t soundSwitch;
    bool playerStarts;
    bool plays;
    bool error;
};

TEST(PlaySound, PlaysTheFileBesideTheGameOnlyWhileSoundsAreOn)
{
    for (const SoundCase& c : {
             SoundCase{1, true, true, false},
             SoundCase{1, false, true, true},
             SoundCase{0, true, false, false},
             SoundCase{2, true, false, false},
             SoundCase{-1, true, false, false},
         }) {
        TestHost host("wait 5\n", "/spiele/q/GAME");
        // The path is recorded even when the player fails; the failure shows in RecordedError
        // instead.
        host.playerFails = !c.playerStarts;
        kit::Kit kit(host);
        shell::Program program(kit);
        program.location = shell::makeProgramLocation("/spiele/q/GAME");
        program.settings.line(1).number = c.soundSwitch;

        shell::playSound(program, "GAME.006");

        const std::vector<std::string> played{"/spiele/q/GAME.006"};
        EXPECT_EQ(host.sounds, c.plays ? played : decltype(played){}) << c.soundSwitch;
        EXPECT_EQ(program.RecordedError != 0, c.error) << c.soundSwitch;
    }
}

}  // namespace
