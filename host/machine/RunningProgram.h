// SPDX-License-Identifier: GPL-2.0-or-later
// The running program's own file, which every host needs to find the game's
// files beside it. Each machine answers it in its own way: POSIX
// (host/posix/RunningProgram.cpp) and Windows (host/windows/RunningProgram.cpp).
#pragma once

#include <string>

namespace host {

// The full path of the running program as the operating system gives it;
// empty when it cannot tell.
std::string runningProgramPath();

}  // namespace host
