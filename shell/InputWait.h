// SPDX-License-Identifier: GPL-2.0-or-later
// The prompt-and-wait that ends several screens.
#pragma once

namespace shell {

struct Program;

// The prompt's narrowest place: from column 15 to the right edge of the end
// screens' box and of the copyright window's interior.
inline constexpr int PromptWidth = 56;

// Shows the prompt at (row, column) in colour when row >= 1 and waits for a
// key or a mouse button. Alt+X enters the exit sequence instead of returning.
void waitForKeyOrClick(Program& program, int row, int column, int colour);

}  // namespace shell
