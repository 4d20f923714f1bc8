// SPDX-License-Identifier: GPL-2.0-or-later
// The game program QUINTAR from start-up to its end.
#pragma once

#include "kit/Kit.h"

namespace app {

// Runs the game program on the kit and returns its exit status. A
// kit::ProgramReset passes through to the caller.
int runQuintara(kit::Kit& kit);

}  // namespace app
