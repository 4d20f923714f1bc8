// SPDX-License-Identifier: GPL-2.0-or-later
// What the game flow keeps between passes of its loop and from game to game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/BoardLayout.h"
#include "game/Deduction.h"
#include "game/Rules.h"

namespace game {

struct GameState {
    RandomSource random;
    SecretCode secret;
    Score score;
    std::int16_t currentRow = FirstTryRow;
    std::int16_t currentColumn = FirstPegColumn;
    std::int16_t position = 1;
    std::int16_t cursorColour = 8;
    // Whether the cursor has been drawn in a peg colour in this game: until
    // then the single key has no colour to take.
    bool cursorColourShown = false;
    std::int16_t gameRunning = 0;
    std::int16_t headerMarkerColumn = FirstHeaderMarkerColumn;  // set once at program start
    // The key read in this pass of the game loop as readKey gives it (a click
    // puts the digit or Esc it stands for in its place), and the code of the
    // key's first character, -1 for none.
    std::string keyText;
    int keyCharacter = -1;
    // The game's level and its scored rows, for the help at F3, and whether
    // the help was asked for in this game, for the player's record.
    int level = 1;
    std::vector<ScoredRow> scoredRows;
    bool helpUsed = false;
    // For F4: the colours of the try being entered, and each scored try as
    // the screen reader says it.
    std::string rowColours;
    std::vector<std::string> spokenRows;
};

}  // namespace game
