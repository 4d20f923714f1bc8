// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/Deduction.h"

#include <algorithm>

namespace game {

namespace {

std::vector<SecretCode> allCombinations(int level)
{
    std::vector<SecretCode> all;
    all.reserve(level == 1 ? 6720 : 32768);
    for (int n = 0; n < 32768; ++n) {
        SecretCode code;
        for (std::size_t p = 0; p < 5; ++p) code.index[4 - p] = paletteIndexOf(1 + ((n >> (3 * p)) & 7));
        const bool different = std::all_of(code.index.begin(), code.index.end(), [&](int index) {
            return std::count(code.index.begin(), code.index.end(), index) == 1;
        });
        if (level != 1 || different) all.push_back(code);
    }
    return all;
}

// The row's marks had code been hidden, scored peg by peg and then as a row
// exactly as the game scores a try.
bool fits(const SecretCode& code, const ScoredRow& row)
{
    Score score;
    for (int p = 1; p <= 5; ++p) scorePeg(score, code, p, row.pegs[static_cast<std::size_t>(p - 1)]);
    if (score.rightPositions != row.rightPositions) return false;
    scoreRow(score, code);
    return score.rightColours == row.rightColours;
}

}  // namespace

Deduction deduce(int level, std::span<const ScoredRow> rows)
{
    // Each row only narrows what the rows before it left.
    std::vector<SecretCode> possible = allCombinations(level);
    Deduction deduction;
    deduction.possibleAfter.push_back(static_cast<int>(possible.size()));
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        // A try scored as before rules out nothing more.
        if (std::find(rows.begin(), row, *row) == row)
            std::erase_if(possible, [&](const SecretCode& code) { return !fits(code, *row); });
        deduction.possibleAfter.push_back(static_cast<int>(possible.size()));
    }
    if (!possible.empty()) {
        std::array<int, 5> example{};
        std::transform(possible.front().index.begin(), possible.front().index.end(), example.begin(), colourNumberOf);
        deduction.example = example;
    }
    return deduction;
}

}  // namespace game
