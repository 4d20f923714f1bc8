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

// The places of the board's texts. The header's texts stand on row 3 between
// the board's inner lines (x 20, 204, 244, 428, 516, 604): the legend's title
// and the reveal's heading in columns 4 to 25, the try numbers' heading in 28
// to 30, the marks' headings in 57 to 64 and 66 to 75; the abort word in its
// box (x 102 to 167) after "ESC = "; the end screens' texts from column 15 up
// to the right edge of their box (x 564).
inline constexpr shell::TextPlace LegendHeadingPlace{3, 4, 22};
inline constexpr shell::TextPlace TryHeadingPlace{3, 28, 3};
inline constexpr shell::TextPlace ColourHeadingPlace{3, 57, 8};
inline constexpr shell::TextPlace PositionHeadingPlace{3, 66, 10};
inline constexpr shell::TextPlace AbortWordPlace{22, 14, 7};
inline constexpr shell::TextPlace SolvedLinePlace{14, 15, 56};
inline constexpr shell::TextPlace RemarkPlace{16, 15, 56};
inline constexpr shell::TextPlace LostSecondLinePlace{17, 15, 56};

// Opens the board window and draws the empty board.
void drawBoard(kit::Kit& kit, const shell::TextTable& texts);
// "<?>" in the cell of the current row and column.
void drawCursor(kit::Kit& kit, const GameState& state, int colour);
// Erases the cursor in the current cell and draws the peg of colourNumber there.
void drawPeg(kit::Kit& kit, const GameState& state, int colourNumber);
void drawMarks(kit::Kit& kit, int row, int rightColours, int rightPositions);
// Dims the highlighted header question mark and highlights the next one.
void stepHeaderMarker(kit::Kit& kit, GameState& state);
// Shows the hidden combination in the header and beside every try row.
void drawReveal(kit::Kit& kit, const SecretCode& code, const shell::TextTable& texts);
// programStem names the picture files: ".002" solved, ".003" lost.
void drawSolvedScreen(kit::Kit& kit, std::string_view programStem, int tries, std::string_view remark,
                      const shell::TextTable& texts);
void drawLostScreen(kit::Kit& kit, std::string_view programStem, std::string_view firstLine,
                    std::string_view secondLine);

}  // namespace game
