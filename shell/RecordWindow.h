// SPDX-License-Identifier: GPL-2.0-or-later
// The player's record at F2, in the paged window: the figures of each level
// and of both, the last ten games, and the tries of the solved games.
#pragma once

#include <span>
#include <vector>

#include "shell/PagedWindow.h"
#include "shell/RecordFile.h"
#include "shell/Texts.h"

namespace shell {

struct Program;

// The three pages as the record stands.
PagedText recordPages(const PlayerRecord& record, const TextTable& texts);
void showRecord(Program& program);

}  // namespace shell
