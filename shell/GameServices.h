// SPDX-License-Identifier: GPL-2.0-or-later
// What the shell lends the game for the whole run: the kit, the settings,
// where the program's files lie, the menu texts and the other texts of the
// language in force, and the sound, wait and
// choice-dialog services. The game sees no more of the running program.
#pragma once

#include <string_view>

#include "kit/Kit.h"
#include "shell/MenuTexts.h"
#include "shell/ProgramLocation.h"
#include "shell/Settings.h"
#include "shell/Texts.h"

namespace shell {

struct Program;

class GameServices {
public:
    explicit GameServices(Program& program) : program_(program) {}

    kit::Kit& kit();
    SettingTable& settings();
    const ProgramLocation& location() const;
    const MenuTexts& menus() const;
    const Edition& edition() const;
    const TextTable& texts() const;

    // As playSound, waitForKeyOrClick, choiceDialog and showRules of the shell.
    void playSound(std::string_view fileName);
    void waitForKeyOrClick(int row, int column, int colour);
    void choiceDialog(std::string_view list, int column, int k);
    void showRules();

private:
    Program& program_;
};

}  // namespace shell
