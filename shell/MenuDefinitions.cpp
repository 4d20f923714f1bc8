// SPDX-License-Identifier: GPL-2.0-or-later
// The menu bar, the four pop-up lists and the dialogs that change a setting.
#include "shell/MenuDefinitions.h"

#include "shell/Copyright.h"
#include "shell/Program.h"
#include "shell/RecordWindow.h"
#include "shell/RulesWindow.h"
#include "shell/Settings.h"

namespace shell {

// Sets up the menu kit from the texts of the language in force and carries out the menu choices
// that change a setting. defineMenus copies the list texts into program.menus, so it has to run
// before a choice dialog uses them, and again for another language to show there. A choice goes
// from the pop-up list into the settings table and from there to the host.
void defineMenus(Program& program)
{
    kit::Kit& kit = program.kit;
    kit.menus().setMenuColours({1, 15, 8});
    kit.menus().setMenuBarColours({{0, 3, 15, 0}});
    program.ExitMenu = 2;
    program.ExitItem = 4;
    const TextTable& texts = program.texts();
    MenuTexts& menus = program.menus;
    menus.bar = texts.menuBar;
    kit.menus().setPopupColours({3, 0, 4});
    kit.menus().setSpokenLists(texts.spokenMenu, texts.spokenDialog);
    // The help keys keep a reference to the Program, so it must live as long as they can be
    // called.
    kit.menus().setHelpKey(kit::F1, [&program] { showRules(program); });
    kit.menus().setHelpKey(kit::F2, [&program] { showRecord(program); });
    menus.yesNo = texts.yesNo;
    menus.cursorDisplay = texts.cursorDisplay;
    menus.glowTime = texts.glowTime;
    menus.confirmKey = texts.confirmKey;
}

void choiceDialog(Program& program, std::string_view list, int column, int k)
{
    kit::Kit& kit = program.kit;
    kit.mouse().pointerOn();
    const auto& settingNames = program.texts().spokenSettings;
    if (k >= 1 && k <= static_cast<int>(settingNames.size())) {
        kit.page().announce(settingNames[static_cast<std::size_t>(k - 1)]);
    }
    const int item = kit.menus().popupList(program.ItemRowBase, column, program.settings.line(k).number, list);
    changeSetting(program.settings, k, item);
    // Must follow changeSetting, as it hands on the whole table as it stands now.
    noteSettingsChanged(program);
    kit.mouse().pointerOff();
    kit.windows().close(1);
}

void takeSettingsStoredElsewhere(Program& program)
{
    kit::Kit& kit = program.kit;
    if (!kit.page().settingsStoredElsewhere() || program.settingsLocation.writeTo.empty()) return;
    const kit::FileContent content = kit.files().readFile(program.settingsLocation.writeTo, MaxSettingsBytes);
    // The table is replaced as a whole; when the file cannot be read, the settings in memory stay.
    if (content.read()) program.settings = readSettings(content.bytes).table;
}

void handleProgramMenu(Program& program, int item)
{
    switch (item) {
        case 1:
            showCopyrightScreen(program);
            break;
        case 2:
            choiceDialog(program, program.menus.yesNo, SoundsDialogColumn, 1);
            break;
        default:
            // Entry 4, the exit, is taken by the main loop's next pass.
            break;
    }
}

}  // namespace shell
