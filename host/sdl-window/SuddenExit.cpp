// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl-window/SuddenExit.h"

#include <cstdlib>
#include <utility>

#include "host/machine/Files.h"
#include "host/posix/ChildProcess.h"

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

void SuddenExitGuard::keepSettings(const std::string& path, const std::string& folder,
                                   std::span<const std::uint8_t> bytes)
{
    settingsPath_ = path;
    settingsFolder_ = folder;
    settings_.assign(bytes.begin(), bytes.end());
}

void SuddenExitGuard::atExit()
{
    if (!armed) return;
    SuddenExitGuard& guard = *std::exchange(armed, nullptr);
    stopRunningChild();
    if (guard.settingsPath_.empty()) return;
    // A first run of the player's own settings has no folder for them yet.
    if (!guard.settingsFolder_.empty()) makeFolder(guard.settingsFolder_);
    replaceFile(guard.settingsPath_, guard.settings_);
}

}  // namespace host
