// SPDX-License-Identifier: GPL-2.0-or-later
// The sound events: the host plays each sound file beside the program.
#include "shell/Sounds.h"

#include <string>

#include "shell/Program.h"

namespace shell {

void playSound(Program& program, std::string_view fileName)
{
    if (program.settings.line(1).number != 1) return;
    if (!program.kit.playSound(program.location.ProgramDir + std::string(fileName))) {
        recordError(program, ErrorNumber::FileNotFound);
    }
}

}  // namespace shell
