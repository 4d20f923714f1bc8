// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up of the game program in its fixed order.
#pragma once

#include <optional>

#include "app/GameCallbacks.h"
#include "shell/Program.h"

namespace app {

// From the timer handler to the menus; returns the exit status when the
// display check fails and the program ends at once.
std::optional<int> startUp(shell::Program& program, const GameCallbacks& game);

}  // namespace app
