// SPDX-License-Identifier: GPL-2.0-or-later
// The exit sequence, the single way out of the running game program.
#pragma once

#include "shell/Program.h"

namespace app {

// Writes the settings, closes the windows, returns to text mode and plays
// the end sound; returns the exit status.
int runExitSequence(shell::Program& program);

}  // namespace app
