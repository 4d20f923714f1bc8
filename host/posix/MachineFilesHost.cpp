// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix/MachineFilesHost.h"

#include "host/posix/Environment.h"
#include "host/posix/Files.h"

namespace host {

kit::FileContent MachineFilesHost::readFile(const std::string& path, std::size_t maxBytes)
{
    return host::readFile(path, maxBytes);
}

bool MachineFilesHost::replaceFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return host::replaceFile(path, bytes);
}

bool MachineFilesHost::mayWriteFolder(const std::string& path)
{
    return host::mayWriteFolder(path);
}

bool MachineFilesHost::makeFolder(const std::string& path)
{
    return host::makeFolder(path);
}

std::string MachineFilesHost::environmentVariable(const std::string& name)
{
    return std::string(host::environmentVariable(name.c_str()));
}

}  // namespace host
