// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/windows/RegularFiles.h"

#include "host/windows/Utf16.h"

namespace host::win32 {

std::wstring longPath(const std::string& path)
{
    const std::wstring name = wideFromUtf8(path);
    if (name.empty() || name.starts_with(L"\\\\?\\") || name.starts_with(L"\\\\.\\")) return name;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return name;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length + 1);
    }
    // GetFullPathNameW turns a device name such as NUL into \\.\NUL. This test must come before
    // the one for two backslashes, which would match too and make \\?\UNC\.\NUL of it.
    if (full.starts_with(L"\\\\.\\") || full.starts_with(L"\\\\?\\")) return full;
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

bool isMissing(DWORD error)
{
    // A name Windows cannot accept can name no file, so it counts as absent, while refused access,
    // for one, does not.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
}

bool isRegularFile(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
           !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileHandle openRegularFile(const std::string& path, bool* missing)
{
    const std::wstring name = longPath(path);
    WIN32_FILE_ATTRIBUTE_DATA named{};
    const bool there = !name.empty() && GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &named);
    if (missing) *missing = !there && isMissing(GetLastError());
    // A folder leaves missing false, so readFile reports it as unreadable rather than missing.
    if (!there || (named.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return FileHandle(INVALID_HANDLE_VALUE);
    FileHandle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The name may have come to mean something else since its attributes were read, so the opened
    // handle itself is judged; returning an invalid one here closes it.
    if (file.valid() && !isRegularFile(file.get())) return FileHandle(INVALID_HANDLE_VALUE);
    return file;
}

}  // namespace host::win32
