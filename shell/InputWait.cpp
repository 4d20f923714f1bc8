// The prompt-and-wait that ends the copyright screen and the end-of-game screens.
#include "shell/InputWait.h"

#include "kit/Cp437.h"
#include "kit/Graphics.h"
#include "shell/Program.h"

namespace shell {

void waitForKeyOrClick(Program& program, int row, int column, int colour)
{
    kit::Kit& kit = program.kit;
    kit.pointerOff();
    if (row >= 1) {
        static const std::string Prompt = kit::cp437FromUtf8("WEITER MIT BELIEBIGER TASTE ODER BELIEBIGEM MAUSKLICK");
        kit::drawText(kit.screen(), row, column, colour, Prompt);
    }
    // Keys typed earlier, while a sound played for instance, must not end the wait.
    kit.flushKeys();
    kit.pointerOn();
    while (kit.readKey().empty() && kit.mouse(1) == 0) {
    }
    // A held button would end the next wait at once: give it time to be let go.
    if (kit.mouse(1) != 0) kit.pause(0.5);
    if (kit.lastKey() == kit::AltX) enterExitSequence();
    kit.pointerOff();
    kit.flushKeys();
}

}  // namespace shell
