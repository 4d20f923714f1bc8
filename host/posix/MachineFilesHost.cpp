// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/MachineFilesHost.h"

#include "host/common/Files.h"
#include "host/posix/Environment.h"
#include "host/posix/SettingsLocation.h"

namespace host {

kit::FileContent MachineFilesHost::readFile(const std::string& path, std::size_t maxBytes)
{
    return host::readFile(path, maxBytes);
}

bool MachineFilesHost::replaceFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return host::replaceFile(path, bytes);
}

kit::SettingsLocation MachineFilesHost::settingsLocation(const std::string& programDir, const std::string& fileName)
{
    return findSettingsLocation(programDir, fileName, mayWriteFolder(programDir),
                                environmentVariable("XDG_CONFIG_HOME"), environmentVariable("HOME"));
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
