// Start-up, the main menu loop and the exit sequence of the game program.
#pragma once

#include <string>
#include <string_view>

#include "kit/Kit.h"

namespace shell {

struct Program;
struct ProgramLocation;

// Runs the game program on the kit from start-up to its end and returns
// its exit status. A kit::ProgramReset passes through to the caller.
int runQuintara(kit::Kit& kit);

// Leaves whatever is running for the exit sequence; never returns.
[[noreturn]] void enterExitSequence(Program& program);

// The command tail with leading blanks removed, in upper case, without
// blanks, commas and semicolons, and with "/" appended.
std::string makeSwitchText(std::string_view commandTail);
ProgramLocation makeProgramLocation(std::string_view programPath);

}  // namespace shell
