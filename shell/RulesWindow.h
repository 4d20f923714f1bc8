// SPDX-License-Identifier: GPL-2.0-or-later
// The rules at F1: a framed window in the middle of the screen, page by page.
#pragma once

namespace shell {

struct Program;

// The window: 17 lines of 64 cells in a frame from row 4, column 8, centred
// on the 640 x 350 screen. The page's lines stand from its second line on,
// a blank cell from the frame; the prompt stands on its last line.
inline constexpr int RulesWindowTop = 4;
inline constexpr int RulesWindowLeft = 8;
inline constexpr int RulesWindowLines = 17;
inline constexpr int RulesWindowWidth = 64;
inline constexpr int RulesPageLines = RulesWindowLines - 4;
inline constexpr int RulesLineWidth = RulesWindowWidth - 2;

// Shows the pages in turn: any key or click turns to the next, Esc or the
// last page's key closes the window, which gives back what it covered. Alt+X
// enters the exit sequence, as in every wait. Returns with the pointer shown
// and no button held, so that the menu bar or the game goes on as it was.
void showRules(Program& program);

}  // namespace shell
