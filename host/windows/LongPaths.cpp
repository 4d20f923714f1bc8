// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/windows/LongPaths.h"

#include <windows.h>

namespace host::win32 {
namespace {

// A folder's path must leave room for an 8.3 file name (CreateDirectoryW).
constexpr std::size_t LongFrom = MAX_PATH - 12;
constexpr std::wstring_view Extended = L"\\\\?\\";
constexpr std::wstring_view ExtendedUnc = L"\\\\?\\UNC\\";
constexpr std::wstring_view Device = L"\\\\.\\";

}  // namespace

std::wstring extendedLengthPath(std::wstring_view path)
{
    // With MAX_PATH at 260 the limit is 248: a path of 247 characters goes back untouched, one of
    // 248 is made whole.
    if (path.size() < LongFrom || path.starts_with(Extended) || path.starts_with(Device)) return std::wstring(path);
    const std::wstring given(path);
    std::wstring full(given.size() + 1, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return given;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        // Too small a buffer makes the call return the size it needs, null included; on success
        // the null is not counted, hence the strict comparison above.
        full.resize(length);
    }
    // \\server\share becomes \\?\UNC\server\share: the prefix replaces the two leading
    // backslashes.
    if (full.starts_with(L"\\\\")) return std::wstring(ExtendedUnc) + full.substr(2);
    return std::wstring(Extended) + full;
}

}  // namespace host::win32
