// SPDX-License-Identifier: GPL-2.0-or-later
// The board's geometry, all of it: where the tries, the marks and the texts
// stand in text cells of 8 x 14 pixels (kit::CellWidth, kit::CellHeight; 80
// columns by 25 rows, both counted from 1), and the board's lines, boxes and
// click fields in pixels.
#pragma once

#include "kit/Framebuffer.h"
#include "shell/Texts.h"

namespace game {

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

// Mark i (1 to 5) of each kind stands at column 53 + 2i ("FARBEN") or
// 64 + 2i ("POSITIONEN").
inline constexpr int ColourMarkColumnBase = 53;
inline constexpr int PositionMarkColumnBase = 64;

// Row n of the legend shows colour number n on text row 3 + 2n: its key
// from column 8, its swatch of eight blocks from column 14.
inline constexpr int FirstLegendRow = 5;
inline constexpr int LegendColumn = 8;
inline constexpr int SwatchColumn = 14;
inline constexpr int SwatchWidth = 8;

// A box in pixels, both corners included.
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;
};

// The board's inner box: its top line just above the header row, its bottom
// line the last of row 23 (the last try).
inline constexpr PixelBox InnerBox{20, 27, 604, 321};
// The upright inner lines right of the legend, of the try numbers and of
// the pegs, and between the two mark groups.
inline constexpr int LegendRightX = 204;
inline constexpr int TryNumbersRightX = 244;
inline constexpr int PegsRightX = 428;
inline constexpr int ColourMarksRightX = 516;
// The outline of the bevelled frame around the inner box.
inline constexpr PixelBox OuterBox{11, 17, 612, 332};
// The try numbers' left edge, under "NR".
inline constexpr int TryNumberX = 216;
// The box around the abort word, the field a click aborts on.
inline constexpr PixelBox AbortBox{102, 293, 167, 307};
// The solved and lost screens' box.
inline constexpr PixelBox EndScreenBox{74, 65, 564, 284};

// The places of the board's texts. The header's texts stand on row 3 between
// the board's inner lines: the legend's title and the reveal's heading in
// columns 4 to 25, the try numbers' heading in 28 to 30, the marks' headings
// in 57 to 64 and 66 to 75; the abort word in its box after "ESC = "; the
// end screens' texts from column 15 up to the right edge of their box.
inline constexpr shell::TextPlace LegendHeadingPlace{3, 4, 22};
inline constexpr shell::TextPlace TryHeadingPlace{3, 28, 3};
inline constexpr shell::TextPlace ColourHeadingPlace{3, 57, 8};
inline constexpr shell::TextPlace PositionHeadingPlace{3, 66, 10};
inline constexpr shell::TextPlace AbortWordPlace{22, 14, 7};
inline constexpr shell::TextPlace SolvedLinePlace{14, 15, 56};
inline constexpr shell::TextPlace RemarkPlace{16, 15, 56};
inline constexpr shell::TextPlace LostSecondLinePlace{17, 15, 56};

}  // namespace game
