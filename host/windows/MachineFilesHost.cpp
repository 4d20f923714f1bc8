// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/machine/MachineFilesHost.h"

#include <cstdlib>

#include "host/windows/SettingsLocation.h"
#include "host/windows/Utf16.h"

namespace host {

kit::SettingsLocation MachineFilesHost::settingsLocation(const std::string& programDir, const std::string& fileName)
{
    return win32::findSettingsLocation(programDir, fileName, mayWriteFolder(programDir),
                                       environmentVariable("APPDATA"));
}

std::string MachineFilesHost::environmentVariable(const std::string& name)
{
    // Windows keeps the environment in UTF-16: a user name with umlauts in
    // APPDATA arrives whole.
    const wchar_t* value = _wgetenv(win32::wideFromUtf8(name).c_str());
    return value ? win32::utf8FromWide(value) : std::string();
}

}  // namespace host
