// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/GameServices.h"

#include "shell/InputWait.h"
#include "shell/MenuDefinitions.h"
#include "shell/Program.h"
#include "shell/RecordFile.h"
#include "shell/RecordWindow.h"
#include "shell/RulesWindow.h"
#include "shell/Sounds.h"

namespace shell {

// Passes the game's requests on to the one running Program, which the game itself never gets to
// see. The class holds a reference and no state of its own, so the Program must outlive it, and a
// change made through kit() or settings() is a change to the shell's own objects.
kit::Kit& GameServices::kit()
{
    return program_.kit;
}

SettingTable& GameServices::settings()
{
    return program_.settings;
}

const ProgramLocation& GameServices::location() const
{
    return program_.location;
}

const MenuTexts& GameServices::menus() const
{
    return program_.menus;
}

const Edition& GameServices::edition() const
{
    return program_.edition();
}

const TextTable& GameServices::texts() const
{
    // Looked up by the language in force at each call, unlike menus(), whose strings stay as
    // defineMenus last filled them.
    return program_.texts();
}

void GameServices::playSound(std::string_view fileName)
{
    // The shell:: is needed: inside the class the bare name finds this one-parameter member first.
    shell::playSound(program_, fileName);
}

void GameServices::waitForKeyOrClick(int row, int column, int colour)
{
    shell::waitForKeyOrClick(program_, row, column, colour);
}

void GameServices::choiceDialog(std::string_view list, int column, int k)
{
    shell::choiceDialog(program_, list, column, k);
}

void GameServices::showRules()
{
    shell::showRules(program_);
}

void GameServices::showRecord()
{
    shell::showRecord(program_);
}

void GameServices::showPages(const PagedText& text, std::optional<kit::KeyWord> turnKey)
{
    shell::showPages(program_, text, turnKey);
}

void GameServices::addToRecord(int level, GameEnd end, int tries, bool withHelp)
{
    shell::addToRecord(program_, level, end, tries, withHelp);
}

}  // namespace shell
