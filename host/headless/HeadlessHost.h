// SPDX-License-Identifier: GPL-2.0-or-later
// The host of quintara-script: a machine without a window whose player is a
// script and whose clock is virtual, so a run gives the same frames and the
// same trace on every machine and at every speed.
//
// Every input poll costs 1 ms of virtual time; a wait for an event jumps
// the clock to its deadline or to the moment the next command is due. The
// script's commands are applied at input polls, at most one input event per
// poll, so the program sees each key as a player's key. Sounds and text
// lines are printed to the trace instead of being played or shown.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <span>

#include "host/headless/Script.h"
#include "host/machine/MachineFilesHost.h"
#include "kit/Framebuffer.h"
#include "kit/Host.h"

namespace host {

class HeadlessHost : public MachineFilesHost,
                     public kit::Display,
                     public kit::InputClock,
                     public kit::ProgramStart,
                     public kit::Sound {
public:
    HeadlessHost(Script script, std::string programPath, std::ostream& trace);

    bool hasColourDisplay() override { return script_.setup.colourDisplay; }
    void setVideoMode(kit::VideoMode) override {}
    void present(const kit::Framebuffer& frame, kit::Pointer pointer) override;
    void writeTextLine(std::string_view cp437Line) override;

    // Throws kit::ProgramReset once the script is done and nothing is left.
    int pollInput(kit::InputState& input) override;
    void waitForEvent(std::uint64_t deadlineMs) override;
    std::uint64_t monotonicMs() override { return nowMs_; }
    kit::DateTime localTime() override;

    std::string programPath() override { return programPath_; }
    std::string commandTail() override { return script_.setup.commandTail; }
    int countryCode() override { return script_.setup.countryCode; }

    std::optional<int> playSound(const std::string& soundPath, kit::InputState& input) override;

    // Continues the script with more commands, for runs fed in parts.
    void append(std::span<const ScriptCommand> commands);
    // Lets the run go on for ms after the script's last input, as a player
    // who has stopped typing, before it ends; tests use it.
    void lingerAfterScript(std::uint64_t ms) { lingerMs_ = ms; }

    // Where the script's window counts come from: the runner asks the kit
    // that serves the program.
    void countWindowsWith(std::function<int()> windowCount) { windowCount_ = std::move(windowCount); }

private:
    bool nextCommandDue() const { return next_ < script_.commands.size() && nowMs_ >= dueMs_; }
    bool scriptDone() const { return next_ == script_.commands.size(); }
    // When the run ends once the script is done.
    std::uint64_t endMs() const { return std::max(dueMs_, lastInputMs_ + lingerMs_); }
    void writeShot(const ScriptCommand& command);

    Script script_;
    std::string programPath_;
    std::ostream& trace_;
    std::size_t next_ = 0;
    std::uint64_t nowMs_ = 0;
    std::uint64_t dueMs_ = 0;
    std::uint64_t lastInputMs_ = 0;
    std::uint64_t lingerMs_ = 0;
    kit::Framebuffer lastFrame_;
    std::function<int()> windowCount_;
};

}  // namespace host
