// SPDX-License-Identifier: GPL-2.0-or-later
// The copyright screen of the program menu.
#include "shell/Copyright.h"

#include "kit/Sentence.h"
#include "kit/Text.h"
#include "shell/DecimalText.h"
#include "shell/InputWait.h"
#include "shell/Program.h"

namespace shell {

namespace {

// The heading and the year line stand centred on the 80 columns of the screen.
int centredColumn(std::string_view text)
{
    return (80 - static_cast<int>(text.size())) / 2 + 1;
}

}  // namespace

void showCopyrightScreen(Program& program)
{
    kit::Kit& kit = program.kit;
    kit::Framebuffer& screen = kit.screen();
    const int top = program.ItemRowBase;
    kit.mouse().pointerOff();
    kit.windows().open(top, 11, 15, CopyrightWindowWidth, 6, "");
    const TextTable& texts = program.texts();
    kit::drawText(screen, top + 5, centredColumn(texts.copyrightHeading), 1, texts.copyrightHeading);
    for (int i = 0; i < 3; ++i) kit::drawText(screen, top + 7 + i, 22, 15, program.TextBlock[i]);
    // The date is read anew each time, so the year follows the clock; DOS
    // gives it as the last four characters of MM-DD-YYYY.
    const std::string year = zeroPadded(kit.clock().localTime().year, 4);
    const std::string yearLine = texts.copyrightYearLabel + year.substr(year.size() - 4);
    kit::drawText(screen, top + 12, centredColumn(yearLine), 15, yearLine);
    // Read as it stands, line by line.
    std::string spoken(kit::trimmed(texts.copyrightHeading));
    for (int i = 0; i < 3; ++i) spoken += " " + std::string(kit::trimmed(program.TextBlock[i]));
    kit.page().announce(spoken + " " + yearLine + ".");
    waitForKeyOrClick(program, top + 15, 15, 0);
    kit.windows().close(1);
}

}  // namespace shell
