// SPDX-License-Identifier: GPL-2.0-or-later
// The prompt-and-wait that ends the copyright screen and the end-of-game screens.
#include "shell/InputWait.h"

#include "kit/Text.h"
#include "shell/Program.h"

namespace shell {

void waitForKeyOrClick(Program& program, int row, int column, int colour)
{
    kit::Kit& kit = program.kit;
    kit.mouse().pointerOff();
    if (row >= 1) {
        kit::drawText(kit.screen(), row, column, colour, program.texts().waitPrompt);
        kit.page().announce(program.texts().waitPrompt);
    }
    // Keys typed earlier, while a sound played for instance, must not end the wait.
    kit.keyboard().flushKeys();
    // Only a press that starts now ends the wait: a button still down from
    // before, as after a game aborted by a click, would end it at once.
    kit.mouse().presses();
    kit.mouse().pointerOn();
    for (;;) {
        if (!kit.keyboard().readKey().empty()) break;
        if (kit.mouse().read(1) != 0 && kit.mouse().presses() > 0) break;
    }
    // A held button would end the next wait at once: give it time to be let go.
    if (kit.mouse().read(1) != 0) kit.timer().pause(0.5);
    if (kit.keyboard().lastKey() == kit::AltX) enterExitSequence();
    kit.mouse().pointerOff();
    kit.keyboard().flushKeys();
}

}  // namespace shell
