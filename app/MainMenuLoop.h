// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu loop of the game program.
#pragma once

#include "app/GameCallbacks.h"
#include "shell/Program.h"

namespace app {

// Runs the menu bar and each chosen entry until the exit sequence is
// entered; the game menu goes to the game.
[[noreturn]] void runMainMenuLoop(shell::Program& program, const GameCallbacks& game);

}  // namespace app
