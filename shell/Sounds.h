// SPDX-License-Identifier: GPL-2.0-or-later
// The game's sound events: each plays a sound file beside the program.
#pragma once

#include <string_view>

namespace shell {

struct Program;

// fileName is ProgramName + ".004" .. ".008". Plays nothing unless the sound
// switch (settings line 1) is 1; returns when the player has ended.
void playSound(Program& program, std::string_view fileName);

}  // namespace shell
