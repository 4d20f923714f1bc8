// SPDX-License-Identifier: GPL-2.0-or-later
// The copyright screen of the program menu.
#include "shell/Copyright.h"

#include "kit/Cp437.h"
#include "kit/Text.h"
#include "shell/DecimalText.h"
#include "shell/InputWait.h"
#include "shell/Program.h"

namespace shell {

void showCopyrightScreen(Program& program)
{
    kit::Kit& kit = program.kit;
    kit::Framebuffer& screen = kit.screen();
    const int top = program.ItemRowBase;
    kit.mouse().pointerOff();
    kit.windows().open(top, 11, 15, 59, 6, "");
    kit::drawText(screen, top + 5, 32, 1, kit::cp437FromUtf8("PROGRAMMIERT VON :"));
    for (int i = 0; i < 3; ++i) kit::drawText(screen, top + 7 + i, 22, 15, program.TextBlock[i]);
    // The date is read anew each time, so the year follows the clock; DOS
    // gives it as the last four characters of MM-DD-YYYY.
    const std::string year = zeroPadded(kit.host().localTime().year, 4);
    kit::drawText(screen, top + 12, 34, 15, "COPYRIGHT " + year.substr(year.size() - 4));
    waitForKeyOrClick(program, top + 15, 15, 0);
    kit.windows().close(1);
}

}  // namespace shell
