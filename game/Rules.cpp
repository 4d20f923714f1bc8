// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/Rules.h"

#include <algorithm>

namespace game {

// Draws the hidden combination, scores a row and chooses the remark for a finished game. scorePeg
// and unscorePeg keep the right positions current peg by peg, while scoreRow counts the right
// colours in one pass and needs all five pegs set. The hidden code holds palette indices and the
// row holds colour numbers, so comparisons convert one to the other.
void RandomSource::seed(std::uint32_t secondsSinceMidnight)
{
    engine_.seed(secondsSinceMidnight);
    uniform_.reset();
}

double RandomSource::next()
{
    return uniform_(engine_);
}

int RandomSource::draw()
{
    // next() stays below 1, so the cast gives 0 to 7: 0.5 becomes 4, colour number 5, palette
    // index 12.
    return paletteIndexOf(1 + static_cast<int>(next() * 8));
}

void drawSecretCode(SecretCode& code, int level, RandomSource& random)
{
    for (auto position = code.index.begin(); position != code.index.end(); ++position) {
        *position = random.draw();
        if (level != 1) continue;
        // Level 1 hides five different colours: an earlier colour is drawn again until it differs.
        while (std::find(code.index.begin(), position, *position) != position) *position = random.draw();
    }
}

void scorePeg(Score& score, const SecretCode& code, int position, int colourNumber)
{
    const auto at = static_cast<std::size_t>(position - 1);
    score.GuessRow[at] = colourNumber;
    // Only adds: a peg already at this position must first go through unscorePeg, or its point
    // would remain.
    if (paletteIndexOf(colourNumber) == code.index[at]) ++score.rightPositions;
}

void unscorePeg(Score& score, const SecretCode& code, int position)
{
    const auto at = static_cast<std::size_t>(position - 1);
    // Compared before the peg is cleared. An empty position holds 0, which maps to 7 and matches
    // no hidden index, so nothing is subtracted.
    if (paletteIndexOf(score.GuessRow[at]) == code.index[at]) --score.rightPositions;
    score.GuessRow[at] = 0;
}

void scoreRow(Score& score, const SecretCode& code)
{
    score.ColourTally.fill(0);
    // Each colour number's tally at [colour number - 1].
    for (const int hidden : code.index) ++score.ColourTally[static_cast<std::size_t>(colourNumberOf(hidden) - 1)];
    score.rightColours = 0;
    for (const int tried : score.GuessRow) {
        auto& tally = score.ColourTally[static_cast<std::size_t>(tried - 1)];
        // Each hidden peg pays for one tried peg: with 1 1 2 3 4 hidden, trying 1 1 1 5 5 counts
        // two.
        if (tally > 0) {
            --tally;
            ++score.rightColours;
        }
    }
}

void finishRow(Score& score)
{
    // A solved row keeps its counts; otherwise both return to zero for the next row.
    if (score.rightPositions >= 5) return;
    score.rightColours = 0;
    score.rightPositions = 0;
}

RemarkIndex remarkIndex(Outcome outcome, int tries)
{
    switch (outcome) {
        case Outcome::Solved:
            return {tries, 0};
        case Outcome::Lost:  // the two lines after the twenty remarks by tries
            return {21, 22};
        case Outcome::Aborted:
            break;
    }
    return {};
}

RemarkTable fillRemarkTable(const shell::TextTable& texts)
{
    return texts.remarks.items;
}

}  // namespace game
