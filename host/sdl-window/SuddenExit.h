// SPDX-License-Identifier: GPL-2.0-or-later
// When the connection to the display breaks (the X server died, the client
// was killed), Xlib ends the program with status 1 from inside SDL, and
// nothing returns to the game. An exit hook then does what matters of the
// exit sequence: it ends the speaker player, so none plays on as an orphan,
// and writes the settings as the dialogs last left them, making their folder
// as the exit sequence does.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

class SuddenExitGuard {
public:
    SuddenExitGuard();
    // A program that ends normally has run the exit sequence itself.
    ~SuddenExitGuard();
    SuddenExitGuard(const SuddenExitGuard&) = delete;
    SuddenExitGuard& operator=(const SuddenExitGuard&) = delete;

    // The settings file as the exit sequence would write it now, and the
    // folder it makes for it when missing ("" for none).
    void keepSettings(const std::string& path, const std::string& folder, std::span<const std::uint8_t> bytes);

private:
    static void atExit();

    std::string settingsPath_;
    std::string settingsFolder_;
    std::vector<std::uint8_t> settings_;
};

}  // namespace host
