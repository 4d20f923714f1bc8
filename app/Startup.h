// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up of the game program in its fixed order.
#pragma once

#include <optional>

#include "app/GameCallbacks.h"
#include "shell/Program.h"

namespace app {

// The bottom bar of the title screen holds the date line from its left edge
// and the copyright notice from this character column on.
inline constexpr int NoticeColumn = 48;

// From the timer handler to the menus; returns the exit status when the
// display check fails and the program ends at once.
std::optional<int> startUp(shell::Program& program, const GameCallbacks& game);

}  // namespace app
