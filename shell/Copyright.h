// SPDX-License-Identifier: GPL-2.0-or-later
// The copyright screen of the program menu.
#pragma once

namespace shell {

struct Program;

// The copyright window's interior, in cells.
inline constexpr int CopyrightWindowWidth = 59;

void showCopyrightScreen(Program& program);

}  // namespace shell
