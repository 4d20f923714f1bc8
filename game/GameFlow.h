// SPDX-License-Identifier: GPL-2.0-or-later
// The handler of the game menu "[SPIEL]" and the cursor's timer tick.
#pragma once

#include "game/GameState.h"
#include "game/Rules.h"
#include "shell/GameServices.h"

namespace game {

// What the game flow works on for the whole run: the services the shell
// lends it, the remark table and the state kept from game to game.
struct GameContext {
    explicit GameContext(shell::GameServices& services) : shell(services) {}

    shell::GameServices& shell;
    game::RemarkTable RemarkTable;
    GameState state;
};

// Item 1 or 2 plays a game of that level; 4 to 6 run the cursor dialogs.
void handleGameMenu(GameContext& context, int item);
// The one-second timer handler: makes the cursor glow while a game runs.
void cursorTick(GameContext& context);

}  // namespace game
