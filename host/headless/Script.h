// SPDX-License-Identifier: GPL-2.0-or-later
// The scenario language of quintara-script: what the machine looks like
// (clock, country, command tail, display) and what the player does, one
// command a line. docs/scripting.md is its reference.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Input.h"
#include "kit/InputClock.h"

namespace host {

struct ScriptSetup {
    kit::DateTime clock{2000, 1, 3, 12, 0, 0, 1};
    int countryCode = 49;
    std::string commandTail;
    bool colourDisplay = true;
};

struct ScriptCommand {
    enum class Kind { Key, Move, Press, Release, Tap, Wait, Shot, Windows };
    Kind kind = Kind::Key;
    int line = 0;
    kit::KeyWord key = 0;
    int x = 0, y = 0;          // Move, Tap
    int button = 0;            // Press, Release, Tap: a kit::MouseButton bit
    std::uint64_t waitMs = 0;  // Wait
    std::string file;          // Shot
    friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

struct Script {
    ScriptSetup setup;
    std::vector<ScriptCommand> commands;  // `click` comes as move, press, wait, release
};

// A bad line of a script, or a command that could not be carried out.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Reads the whole script; throws ScriptError for the first bad line.
Script parseScript(std::string_view text);

}  // namespace host
