// SPDX-License-Identifier: GPL-2.0-or-later
// What the program's spine hands over to the game: registered once at the
// start, as a source port registers its game's callbacks with the loop, so
// that start-up, the menu loop and the exit know no more of the game.
#pragma once

#include <cstdint>
#include <functional>

namespace app {

struct GameCallbacks {
    std::function<void()> timerTick;                // the one-second timer event
    std::function<void(std::uint32_t)> seedRandom;  // once, from the time of day
    std::function<void()> fillRemarkTable;
    std::function<void(int item)> handleGameMenu;  // an entry of "[SPIEL]"
};

}  // namespace app
