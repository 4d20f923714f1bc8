// SPDX-License-Identifier: GPL-2.0-or-later
// The menu bar, the four pop-up lists and the choice dialogs.
#pragma once

#include <string_view>

namespace shell {

struct Program;

void defineMenus(Program& program);
// Shows the list at row ItemRowBase and the given column with settings
// line k's number highlighted, stores the choice in line k, closes the list.
void choiceDialog(Program& program, std::string_view list, int column, int k);
// Takes the settings that another copy of the program beside this one has
// stored since, as if this copy's own dialog had chosen them.
void takeSettingsStoredElsewhere(Program& program);
// The program menu "[PROGRAMM]".
void handleProgramMenu(Program& program, int item);

}  // namespace shell
