// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/machine/MachineFilesHost.h"

#include "host/posix/Environment.h"
#include "host/posix/SettingsLocation.h"

namespace host {

kit::SettingsLocation MachineFilesHost::settingsLocation(const std::string& programDir, const std::string& fileName)
{
    // The folder check and both lookups are virtual calls on this object, so a subclass that
    // overrides them also changes which location is chosen.
    return findSettingsLocation(programDir, fileName, mayWriteFolder(programDir),
                                environmentVariable("XDG_CONFIG_HOME"), environmentVariable("HOME"));
}

std::string MachineFilesHost::environmentVariable(const std::string& name)
{
    // The host:: prefix is needed: the member hides the free function of the same name, so an
    // unqualified call would recurse without end.
    return std::string(host::environmentVariable(name.c_str()));
}

}  // namespace host
