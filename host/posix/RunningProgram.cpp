// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/machine/RunningProgram.h"

#include <filesystem>
#include <system_error>

namespace host {

std::string runningProgramPath()
{
    // Linux names the running program's file here, through every link.
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

}  // namespace host
