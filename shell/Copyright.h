// SPDX-License-Identifier: GPL-2.0-or-later
// The copyright screen of the program menu.
#pragma once

namespace shell {

struct Program;

void showCopyrightScreen(Program& program);

}  // namespace shell
