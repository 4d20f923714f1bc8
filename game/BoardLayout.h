// SPDX-License-Identifier: GPL-2.0-or-later
// Where the tries stand on the board, in text cells of 8 x 14 pixels (80
// columns by 25 rows, both counted from 1).
#pragma once

#include "shell/Texts.h"

namespace game {

inline constexpr int CellHeight = 14;

// Try k (1 to 20) is on text row k + 3.
inline constexpr int FirstTryRow = 4;
inline constexpr int LastTryRow = 23;

// Peg p (1 to 5) stands at column 29 + 4p, three characters wide.
inline constexpr int FirstPegColumn = 33;
inline constexpr int LastPegColumn = 49;
inline constexpr int PegColumnStep = 4;

// The header on row 3 has a "<?>" above each peg column; its marker is the "?".
inline constexpr int HeaderRow = 3;
inline constexpr int FirstHeaderMarkerColumn = FirstPegColumn + 1;
inline constexpr int LastHeaderMarkerColumn = LastPegColumn + 1;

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

}  // namespace game
