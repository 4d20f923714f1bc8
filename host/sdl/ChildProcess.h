// Starting a child program and waiting for it while the caller keeps its
// window alive.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace host {

// Starts program with argv = program, args... directly (no shell, so no
// character of an argument has a meaning of its own) and calls whileRunning
// until it has ended; whileRunning paces the wait, so it should sleep a
// little. Returns the exit status (128 + signal number when a signal ended
// it), or nullopt when the program could not be started at all.
std::optional<int> runChildProcess(const std::string& program, std::span<const std::string> args,
                                   const std::function<void()>& whileRunning);

}  // namespace host
