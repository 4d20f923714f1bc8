// SPDX-License-Identifier: GPL-2.0-or-later
// What the shell lends the game for the whole run: the kit, the settings,
// where the program's files lie, the menu texts and the other texts of the
// language in force, and the sound, wait,
// choice-dialog, paged-window and record services. The game sees no more of the running program.
#pragma once

#include <optional>
#include <string_view>

#include "kit/Kit.h"
#include "shell/MenuTexts.h"
#include "shell/PagedWindow.h"
#include "shell/ProgramLocation.h"
#include "shell/Record.h"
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

    // As playSound, waitForKeyOrClick, choiceDialog, showRules, showRecord,
    // showPages and addToRecord of the shell.
    void playSound(std::string_view fileName);
    void waitForKeyOrClick(int row, int column, int colour);
    void choiceDialog(std::string_view list, int column, int k);
    void showRules();
    void showRecord();
    void showPages(const PagedText& text, std::optional<kit::KeyWord> turnKey);
    void addToRecord(int level, GameEnd end, int tries, bool withHelp);

private:
    Program& program_;
};

}  // namespace shell
