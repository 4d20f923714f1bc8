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
// The program menu "[PROGRAMM]".
void handleProgramMenu(Program& program, int item);

}  // namespace shell
