// SPDX-License-Identifier: GPL-2.0-or-later
// The rules of one game: the hidden combination, the scoring of a try and
// the remark that rates a finished game. Nothing on the screen, no input:
// "draw" here is a draw of lots.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "shell/Texts.h"

namespace game {

// The one random source of a program run: uniform in [0, 1), seeded once
// from the time of day and never again, so each game continues the sequence.
class RandomSource {
public:
    void seed(std::uint32_t secondsSinceMidnight);
    double next();  // 0 <= r < 1
    // One draw: a palette index 8 + floor(r * 8).
    int draw();

private:
    std::mt19937 engine_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

// Colour numbers 1..8 show in palette indices 8..15.
constexpr int paletteIndexOf(int colourNumber)
{
    return colourNumber + 7;
}
constexpr int colourNumberOf(int paletteIndex)
{
    return paletteIndex - 7;
}

// Positions 1..5 at [0..4], each a palette index 8..15.
struct SecretCode {
    std::array<int, 5> index{8, 8, 8, 8, 8};
};

struct Score {
    std::array<int, 5> GuessRow{};  // colour numbers 1..8
    std::array<std::int16_t, 8> ColourTally{};
    std::int16_t rightColours = 0;    // "FARBEN"
    std::int16_t rightPositions = 0;  // "POSITIONEN"
};

void drawSecretCode(SecretCode& code, int level, RandomSource& random);
void scorePeg(Score& score, const SecretCode& code, int position, int colourNumber);
// Takes the peg at position back out of the row being entered.
void unscorePeg(Score& score, const SecretCode& code, int position);
void scoreRow(Score& score, const SecretCode& code);
void finishRow(Score& score);

enum class Outcome { Solved, Lost, Aborted };

struct RemarkIndex {
    int first = 0;   // 0: no remark
    int second = 0;  // 0: no second line
};
RemarkIndex remarkIndex(Outcome outcome, int tries);

// Indices 1..22 at [0..21], CP437, from the texts of the language in force.
using RemarkTable = std::array<std::string, 22>;
RemarkTable fillRemarkTable(const shell::TextTable& texts);

}  // namespace game
