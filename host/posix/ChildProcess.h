// SPDX-License-Identifier: GPL-2.0-or-later
// Starting a child program and waiting for it while the caller keeps its
// window alive, and stopping it when the caller will wait no longer.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace host {

// Starts program with argv = program, args... directly (no shell, so no
// character of an argument has a meaning of its own) and calls whileRunning
// until it has ended; whileRunning paces the wait, so it should sleep a
// little, and returns false to stop the child at once. Returns the exit
// status (128 + signal number when a signal ended it), or nullopt when the
// program could not be started at all.
std::optional<int> runChildProcess(const std::string& program, std::span<const std::string> args,
                                   const std::function<bool()>& whileRunning);

// Stops and reaps the child that runChildProcess waits for, if there is one:
// for an exit that leaves from inside a library and never returns to the wait.
void stopRunningChild();

// Sends the signal to the child that runChildProcess waits for, if there is
// one; safe in a signal handler.
void signalRunningChild(int signal);

}  // namespace host
