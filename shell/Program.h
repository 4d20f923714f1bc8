// SPDX-License-Identifier: GPL-2.0-or-later
// Everything of the shell that lives for one run of the game program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kit/Kit.h"
#include "shell/MenuTexts.h"
#include "shell/ProgramLocation.h"
#include "shell/RecordFile.h"
#include "shell/Settings.h"
#include "shell/Texts.h"

namespace shell {

// The numbers the error trap records, as BASIC numbered its run-time errors.
enum class ErrorNumber : std::int16_t {
    None = 0,
    IllegalFunctionCall = 5,
    Overflow = 6,
    FileNotFound = 53,
    BadFileName = 64,
    PathFileAccessError = 75,
};

// Thrown to leave whatever runs for the exit sequence, which is entered by a
// jump and never returns.
struct ExitRequested {};

// Leaves whatever is running for the exit sequence; never returns.
[[noreturn]] inline void enterExitSequence()
{
    throw ExitRequested{};
}

struct Program {
    explicit Program(kit::Kit& k) : kit(k) {}

    kit::Kit& kit;
    std::int16_t RecordedError = 0;
    std::string SwitchText;
    ProgramLocation location;
    std::string copyrightNotice;
    std::array<std::string, 8> TextBlock;
    SettingTable settings;
    kit::SettingsLocation settingsLocation;
    PlayerRecord record;
    std::int16_t MenuNumber = 0;
    std::int16_t ItemNumber = 0;
    std::int16_t ItemRowBase = 0;
    std::int16_t ExitMenu = 0;
    std::int16_t ExitItem = 0;
    MenuTexts menus;
    Language language = Language::German;

    const Edition& edition() const { return editionOf(language); }
    const TextTable& texts() const { return textsFor(language); }
};

inline void recordError(Program& program, ErrorNumber error)
{
    program.RecordedError = static_cast<std::int16_t>(error);
}

// Hands the host the settings file as it stands after a change (kit::Files::settingsChanged).
inline void noteSettingsChanged(Program& program)
{
    if (program.settingsLocation.writeTo.empty()) return;
    program.kit.files().settingsChanged(program.settingsLocation.writeTo, writeSettings(program.settings));
}

}  // namespace shell
