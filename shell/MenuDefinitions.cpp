// SPDX-License-Identifier: GPL-2.0-or-later
// The menu bar, the four pop-up lists and the dialogs that change a setting.
#include "shell/MenuDefinitions.h"

#include "kit/Cp437.h"
#include "shell/Copyright.h"
#include "shell/Program.h"

namespace shell {

void defineMenus(Program& program)
{
    kit::Kit& kit = program.kit;
    kit.menus().setMenuColours({1, 15, 8});
    kit.menus().setMenuBarColours({{0, 3, 15, 0}});
    program.ExitMenu = 2;
    program.ExitItem = 4;
    MenuTexts& menus = program.menus;
    menus.bar = kit::cp437FromUtf8(
        "[SPIEL]"
        "<1 >LEVEL 1 = EINFACHE KOMBINATION"
        "<2 >LEVEL 2 = MEHRFACH KOMBINATION"
        "<─->──────────────────────────────"
        "<A >SETUP A = CURSOR - DARSTELLUNG"
        "<B >SETUP B = CURSOR - LEUCHTDAUER"
        "<C >SETUP C = CURSOR - EINZELTASTE"
        "[PROGRAMM]"
        "<C >COPYRIGHT"
        "<S >SOUNDS"
        "<─->─────────"
        "<E >ENDE/EXIT");
    kit.menus().setPopupColours({3, 0, 4});
    menus.yesNo = kit::cp437FromUtf8("[+]<J > JA<N > NEIN ");
    menus.cursorDisplay = kit::cp437FromUtf8("[+]<1 >1. FARBWECHSELND<2 >2. NUR SCHWARZ");
    menus.glowTime = kit::cp437FromUtf8("[+]<1 >1 SEKUNDE<2 >2 SEKUNDEN<3 >3 SEKUNDEN<4 >4 SEKUNDEN<5 >5 SEKUNDEN");
    menus.confirmKey = kit::cp437FromUtf8("[+]<1 >1. « SPACE »<2 >2. « ENTER »");
}

void choiceDialog(Program& program, std::string_view list, int column, int k)
{
    kit::Kit& kit = program.kit;
    kit.mouse().pointerOn();
    const int item = kit.menus().popupList(program.ItemRowBase, column, program.settings.line(k).number, list);
    changeSetting(program.settings, k, item);
    if (!program.settingsLocation.writeTo.empty()) {
        kit.host().settingsChanged(program.settingsLocation.writeTo, writeSettings(program.settings));
    }
    kit.mouse().pointerOff();
    kit.windows().close(1);
}

void handleProgramMenu(Program& program, int item)
{
    switch (item) {
        case 1:
            showCopyrightScreen(program);
            break;
        case 2:
            choiceDialog(program, program.menus.yesNo, 18, 1);
            break;
        default:
            // Entry 4, the exit, is taken by the main loop's next pass.
            break;
    }
}

}  // namespace shell
