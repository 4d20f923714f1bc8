// SPDX-License-Identifier: GPL-2.0-or-later
// The main menu loop: the kit runs the bar, the loop hands each choice on.
#include "app/MainMenuLoop.h"

#include <string_view>

#include "kit/Kit.h"
#include "shell/MenuDefinitions.h"
#include "shell/Program.h"

namespace app {

void runMainMenuLoop(shell::Program& program, const GameCallbacks& game)
{
    kit::Kit& kit = program.kit;
    for (;;) {
        if (program.MenuNumber == program.ExitMenu && program.ItemNumber == program.ExitItem) {
            shell::enterExitSequence();
        }
        kit.mouse().pointerOn();
        kit.menus().menuBar(program.menus.bar, 3, 0, 14, 3, program.MenuNumber, program.ItemNumber);
        kit.mouse().pointerOff();
        // A second copy's changes count before this choice, which may store the settings in turn.
        shell::takeSettingsStoredElsewhere(program);
        program.ItemRowBase = static_cast<std::int16_t>(program.ItemNumber + 4);
        if (kit.keyboard().readExitKey() == kit::AltXKey) shell::enterExitSequence();
        switch (program.MenuNumber) {
            case 0:
                // Esc left the bar: it opens again at the menu that was open.
                program.MenuNumber = static_cast<std::int16_t>(kit.menus().lastOpenMenu());
                break;
            case 1:
                game.handleGameMenu(program.ItemNumber);
                break;
            case 2:
                shell::handleProgramMenu(program, program.ItemNumber);
                break;
            default:
                break;
        }
    }
}

}  // namespace app
