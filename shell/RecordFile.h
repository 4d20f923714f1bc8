// SPDX-License-Identifier: GPL-2.0-or-later
// The player's record file: found where the settings file is, by the same
// rule, read at start-up and written again the moment each game ends.
#pragma once

#include <vector>

#include "kit/Files.h"
#include "shell/Record.h"

namespace shell {

struct Program;

struct PlayerRecord {
    std::vector<RecordedGame> games;
    kit::SettingsLocation location;
    enum class FileState {
        Kept,      // read, or not there yet
        Spared,    // there but unreadable or garbled: never written over, the record held in memory
        NotSaved,  // the last game could not be written
    };
    FileState file = FileState::Kept;
};

// Reads the record beside the settings file (ProgramName + ".REC").
void readRecordFile(Program& program);
// Adds a game that has just ended and writes the file at once, so that the
// game counts however the program ends afterwards. The file is read again
// first, so that games another copy of the program has added stay in it.
void addToRecord(Program& program, int level, GameEnd end, int tries, bool withHelp);

}  // namespace shell
