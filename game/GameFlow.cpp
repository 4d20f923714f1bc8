#include "game/GameFlow.h"

#include "shell/Program.h"

namespace game {

void handleGameMenu(shell::Program&, int) {}

void CursorTick(shell::Program&) {}

}  // namespace game
