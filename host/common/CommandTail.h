// SPDX-License-Identifier: GPL-2.0-or-later
// The command tail as DOS gave it, from a C main's arguments.
#pragma once

#include <string>

namespace host {

// The arguments after the program's name, joined by blanks.
std::string commandTailOf(int argc, const char* const* argv);

}  // namespace host
