// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/machine/RunningProgram.h"

#include <windows.h>

#include "host/windows/Utf16.h"

namespace host {

std::string runningProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A path that does not fit is cut off and the buffer's own size returned, not the size
        // needed, so the buffer doubles: 260, 520, 1040.
        if (length < path.size()) {
            path.resize(length);
            return win32::utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace host
