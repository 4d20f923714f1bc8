// SPDX-License-Identifier: GPL-2.0-or-later
// The door to what the program is told when it starts: what DOS kept for the
// original behind its environment and in its program segment prefix.
#pragma once

#include <string>

namespace kit {

class ProgramStart {
public:
    virtual ~ProgramStart() = default;

    // The running program's full path, from which the game names every file
    // that lies beside it (kit::directoryOf); empty when it cannot be told.
    virtual std::string programPath() = 0;
    // The command tail: everything after the program name.
    virtual std::string commandTail() = 0;
    // The DOS country code of the player's country: 49 for Germany.
    virtual int countryCode() = 0;
};

}  // namespace kit
