// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix/Environment.h"

#include <map>
#include <mutex>
#include <string>

#include <windows.h>

#include "host/windows/Utf16.h"

namespace host {

std::string_view environmentVariable(const char* name)
{
    // Windows keeps the environment in UTF-16; each variable's value is kept
    // here in UTF-8 as last read, so the view stays good until it is read again.
    static std::mutex guard;
    static std::map<std::string, std::string> values;
    const wchar_t* value = _wgetenv(win32::wideFromUtf8(name).c_str());
    const std::lock_guard lock(guard);
    std::string& kept = values[name];
    kept = value ? win32::utf8FromWide(value) : std::string();
    return kept;
}

}  // namespace host
