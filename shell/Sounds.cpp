// The sound events: the speaker player QUINTAR! beside the program plays each file.
#include "shell/Sounds.h"

#include <array>
#include <string>

#include "shell/Program.h"

namespace shell {

void playSound(Program& program, std::string_view fileName)
{
    if (program.settings.line(1).number != 1) return;
    // Started directly with the path as its one argument, so no command
    // interpreter stands in between and no path is cut short.
    const std::string& dir = program.location.ProgramDir;
    const std::array<std::string, 1> args{dir + std::string(fileName)};
    if (!program.kit.runChild(dir + "QUINTAR!", args)) recordError(program, ErrorNumber::FileNotFound);
}

}  // namespace shell
