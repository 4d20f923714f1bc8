// SPDX-License-Identifier: GPL-2.0-or-later
// What the scored rows so far still allow: the hidden combinations of the
// level that would have given every row the marks it got, counted after
// each row and one of them named. The help at F3 shows it.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "game/Rules.h"

namespace game {

// A try as the board shows it once scored: its five colour numbers and marks.
struct ScoredRow {
    std::array<int, 5> pegs{};  // colour numbers 1..8
    int rightColours = 0;
    int rightPositions = 0;
    friend bool operator==(const ScoredRow&, const ScoredRow&) = default;
};

struct Deduction {
    // [0] before any row, then after each scored row.
    std::vector<int> possibleAfter;
    // The first in counting order (colour numbers) that fits every row, none
    // when no combination does.
    std::optional<std::array<int, 5>> example;
};

// Level 1 counts the 6720 combinations of five different colours, level 2
// all 32768; each is scored against the rows by the game's own scoring.
Deduction deduce(int level, std::span<const ScoredRow> rows);

}  // namespace game
