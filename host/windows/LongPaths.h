// SPDX-License-Identifier: GPL-2.0-or-later
// Paths of any length for the wide Win32 calls: a folder the player chose
// may lie deeper than the 260 characters (MAX_PATH) that Windows takes
// without asking, and the programs must still start and find their files.
#pragma once

#include <string>
#include <string_view>

namespace host::win32 {

// The path as the wide calls take it whatever its length: a short one as it
// is; one near MAX_PATH or longer made whole (GetFullPathNameW: "/" becomes
// "\", "." and ".." go) and given the extended-length prefix, \\?\C:\... or
// \\?\UNC\server\share\..., with which every Windows takes 32767
// characters. A path with that prefix already stays as it is.
std::wstring extendedLengthPath(std::wstring_view path);

}  // namespace host::win32
