// SPDX-License-Identifier: GPL-2.0-or-later
// Where the shell and the game meet: the game's callbacks registered with
// the program's spine.
#include "app/Quintara.h"

#include "app/ExitSequence.h"
#include "app/MainMenuLoop.h"
#include "app/Startup.h"
#include "game/GameFlow.h"
#include "shell/GameServices.h"
#include "shell/Program.h"

namespace app {

int runQuintara(kit::Kit& kit)
{
    shell::Program program(kit);
    shell::GameServices services(program);
    game::GameContext quintara(services);
    const GameCallbacks callbacks{
        .timerTick = [&quintara] { game::cursorTick(quintara); },
        .seedRandom = [&quintara](std::uint32_t seed) { quintara.state.random.seed(seed); },
        .fillRemarkTable = [&quintara, &services] { quintara.RemarkTable = game::fillRemarkTable(services.texts()); },
        .handleGameMenu = [&quintara](int item) { game::handleGameMenu(quintara, item); },
    };
    // Errors are values from here on: each step records its own in
    // RecordedError and the program carries on with the next.
    try {
        if (const std::optional<int> status = startUp(program, callbacks)) return *status;
        runMainMenuLoop(program, callbacks);
    } catch (const shell::ExitRequested&) {
    } catch (const kit::CloseRequested&) {
        // Closing the window leaves like Alt+X, from wherever the program was.
    }
    return runExitSequence(program);
}

}  // namespace app
