// The handler of the game menu "[SPIEL]" and the cursor's timer tick.
#pragma once

namespace shell {
struct Program;
}

namespace game {

// Item 1 or 2 plays a game of that level; 4 to 6 run the cursor dialogs.
void handleGameMenu(shell::Program& program, int item);
// The one-second timer handler: makes the cursor glow while a game runs.
void CursorTick(shell::Program& program);

}  // namespace game
