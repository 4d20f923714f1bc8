// SPDX-License-Identifier: GPL-2.0-or-later
// Where the tries stand on the board, in text cells of 8 x 14 pixels (80
// columns by 25 rows, both counted from 1).
#pragma once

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

}  // namespace game
