// SPDX-License-Identifier: GPL-2.0-or-later
// Starting a child program on Windows and waiting for it while the caller
// keeps its input coming, and stopping it when the caller will wait no longer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

namespace host::win32 {

// One argument of a Windows command line, quoted so that the C runtime's
// parsing (CommandLineToArgvW) gives it back unchanged: blanks, quotes and
// backslashes included.
std::wstring commandLineArgument(std::wstring_view argument);

// Starts program (a UTF-8 path of any length) with the one argument, by
// CreateProcessW and without a command interpreter or a busy cursor. While it runs, whileRunning is called each
// time wake is signalled and at least every 10 ms; when it returns false the
// child is stopped at once (TerminateProcess, status 143 as a stopped
// player's on Linux). The child goes with this program when it ends
// (a job object), so no player plays on as an orphan. Returns the exit
// status, or nullopt when the program could not be started.
std::optional<int> runChildProcess(const std::string& program, const std::string& argument, HANDLE wake,
                                   const std::function<bool()>& whileRunning);

}  // namespace host::win32
