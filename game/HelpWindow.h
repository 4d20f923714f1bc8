// SPDX-License-Identifier: GPL-2.0-or-later
// The help at F3 during a game: how many hidden combinations the scored rows
// still allow, and after F3 again one of them. Nothing is entered for the
// player; the board stays as it is.
#pragma once

#include <span>

#include "game/Deduction.h"
#include "shell/PagedWindow.h"
#include "shell/Texts.h"

namespace game {

struct GameContext;

// The two pages for a game of that level with those rows scored.
shell::PagedText helpPages(int level, std::span<const ScoredRow> rows, const shell::TextTable& texts);
void showHelp(GameContext& context);

}  // namespace game
