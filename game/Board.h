// SPDX-License-Identifier: GPL-2.0-or-later
// The board window and everything drawn on it during a game: header, key
// legend, numbered rows, cursor, pegs, marks, the revealed solution and the
// solved and lost screens. Drawing only; the game flow decides when.
#pragma once

#include <string_view>

#include "game/GameState.h"
#include "game/Rules.h"
#include "shell/Texts.h"

namespace kit {
class Kit;
}

namespace game {

// Opens the board window and draws the empty board.
void drawBoard(kit::Kit& kit, const shell::TextTable& texts);
// "<?>" in the cell of the current row and column.
void drawCursor(kit::Kit& kit, const GameState& state, int colour);
// Erases the cursor in the current cell and draws the peg of colourNumber there.
void drawPeg(kit::Kit& kit, const GameState& state, int colourNumber);
// Erases the cursor in the current cell, steps back a cell and erases the
// peg of colourNumber there: the cell looks as before the peg was drawn.
void erasePeg(kit::Kit& kit, GameState& state, int colourNumber);
void drawMarks(kit::Kit& kit, int row, int rightColours, int rightPositions);
// Dims the highlighted header question mark and highlights the next one.
void stepHeaderMarker(kit::Kit& kit, GameState& state);
// Shows the hidden combination in the header and beside every try row.
void drawReveal(kit::Kit& kit, const SecretCode& code, const shell::TextTable& texts);
// picture names the file of the edition's solved or lost picture.
void drawSolvedScreen(kit::Kit& kit, std::string_view picture, int tries, std::string_view remark,
                      const shell::TextTable& texts);
void drawLostScreen(kit::Kit& kit, std::string_view picture, std::string_view firstLine, std::string_view secondLine);

}  // namespace game
