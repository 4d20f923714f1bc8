// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl-window/SuddenExit.h"

#include <cstdlib>
#include <utility>

#include "host/posix/ChildProcess.h"
#include "host/posix/Files.h"

namespace host {
namespace {

// The guard of the running game, while it runs.
SuddenExitGuard* armed = nullptr;

}  // namespace

SuddenExitGuard::SuddenExitGuard()
{
    static const bool registered = std::atexit(atExit) == 0;
    if (registered) armed = this;
}

SuddenExitGuard::~SuddenExitGuard()
{
    armed = nullptr;
}

void SuddenExitGuard::keepSettings(const std::string& path, std::span<const std::uint8_t> bytes)
{
    settingsPath_ = path;
    settings_.assign(bytes.begin(), bytes.end());
}

void SuddenExitGuard::atExit()
{
    if (!armed) return;
    SuddenExitGuard& guard = *std::exchange(armed, nullptr);
    stopRunningChild();
    if (!guard.settingsPath_.empty()) replaceFile(guard.settingsPath_, guard.settings_);
}

}  // namespace host
