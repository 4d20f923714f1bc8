// SPDX-License-Identifier: GPL-2.0-or-later
// What the game flow keeps between passes of its loop and from game to game.
#pragma once

#include <cstdint>
#include <string>

#include "game/Rules.h"

namespace game {

struct GameState {
    RandomSource random;
    SecretCode secret;
    Score score;
    std::int16_t currentRow = 4;
    std::int16_t currentColumn = 33;
    std::int16_t position = 1;
    std::int16_t cursorColour = 8;
    // Whether the cursor has been drawn in a peg colour in this game: until
    // then the single key has no colour to take.
    bool cursorColourShown = false;
    std::int16_t gameRunning = 0;
    std::int16_t headerMarkerColumn = 34;  // set once at program start
    std::string lastKey;
    int lastKeyCode = -1;
};

}  // namespace game
