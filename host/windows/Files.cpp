// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/machine/Files.h"

#include <windows.h>

#include "host/windows/RegularFiles.h"
#include "host/windows/Utf16.h"

namespace host {
namespace {

using win32::FileHandle;
using win32::isMissing;
using win32::isRegularFile;
using win32::openRegularFile;
using win32::wideFromUtf8;

using Status = kit::FileContent::Status;

// The file a path names once its symbolic links are followed: Windows
// gives the final name of an open file.
std::wstring finalPath(const std::wstring& path)
{
    const FileHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) return path;
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file.get(), name.data(), static_cast<DWORD>(name.size()), 0);
        if (length == 0) return path;
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(length + 1);
    }
}

// The game's own temporary names in a folder; a player's file is unlikely
// to bear one.
constexpr int TemporaryNames = 16;

std::wstring temporaryName(const std::wstring& folder, int number)
{
    return folder + L".quintara-saving-" + std::to_wstring(number);
}

// Removes a leftover of a killed write: a regular file with one name.
// Another copy of the game writing it at this moment holds it open for
// itself alone, and Windows then refuses to remove it.
void removeLeftover(const std::wstring& name)
{
    {
        const FileHandle file(CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        BY_HANDLE_FILE_INFORMATION information{};
        if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK ||
            !GetFileInformationByHandle(file.get(), &information) ||
            (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
            information.nNumberOfLinks != 1) {
            return;
        }
    }
    DeleteFileW(name.c_str());
}

// A fresh temporary file in the folder ("" or ending in a separator),
// created for this write alone and held for it alone; its name in name.
// Leftovers under the game's names are cleared first, so that at most one
// is ever left however often a write is killed. A name that something else
// holds is passed over.
FileHandle createTemporaryFile(const std::wstring& folder, std::wstring& name)
{
    for (int number = 0; number < TemporaryNames; ++number) removeLeftover(temporaryName(folder, number));
    for (int number = 0; number < TemporaryNames; ++number) {
        name = temporaryName(folder, number);
        FileHandle file(
            CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
    }
    return FileHandle(INVALID_HANDLE_VALUE);
}

bool writeAll(HANDLE file, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

}  // namespace

kit::FileContent readFile(const std::string& path, std::size_t maxBytes)
{
    bool missing = false;
    const FileHandle file = openRegularFile(path, &missing);
    if (missing) return {Status::Missing, {}};
    LARGE_INTEGER size{};
    if (!file.valid() || !GetFileSizeEx(file.get(), &size) || static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
        return {Status::Unreadable, {}};
    }
    kit::FileContent content{Status::Read, {}};
    content.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    std::uint8_t chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr)) return {Status::Unreadable, {}};
        if (got == 0) return content;
        content.bytes.insert(content.bytes.end(), chunk, chunk + got);
        // A file that grows while it is read is too large all the same.
        if (content.bytes.size() > maxBytes) return {Status::Unreadable, {}};
    }
}

bool mayWriteFolder(const std::string& folder)
{
    std::wstring name = wideFromUtf8(folder.empty() ? std::string(".") : folder);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (name.back() != L'/' && name.back() != L'\\') name += L'\\';
    name += L"QUINTARA-" + std::to_wstring(GetCurrentProcessId()) + L".TMP";
    const FileHandle probe(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return probe.valid();
}

bool makeFolder(const std::string& folder)
{
    const std::wstring name = wideFromUtf8(folder);
    // Each folder on the way down, from the first one below the drive.
    for (std::size_t at = name.find_first_of(L"/\\", name.starts_with(L"\\\\") ? 2 : 0); at != std::wstring::npos;
         at = name.find_first_of(L"/\\", at + 1)) {
        if (at == 0 || name[at - 1] == L':') continue;
        CreateDirectoryW(name.substr(0, at).c_str(), nullptr);
    }
    CreateDirectoryW(name.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, Links links)
{
    std::wstring target = wideFromUtf8(path);
    if (target.empty() || target.back() == L'/' || target.back() == L'\\') return false;
    DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        if (links == Links::Refuse) return false;
        target = finalPath(target);
        attributes = GetFileAttributesW(target.c_str());
    }
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // A file marked read-only is the player's word that it stays as it is.
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
        const FileHandle existing(CreateFileW(target.c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!existing.valid() || !isRegularFile(existing.get())) return false;
    } else if (!isMissing(GetLastError())) {
        return false;
    }
    std::wstring temporary;
    bool written = false;
    {
        const FileHandle file = createTemporaryFile(target.substr(0, target.find_last_of(L"/\\") + 1), temporary);
        if (!file.valid()) return false;
        written = writeAll(file.get(), bytes) && FlushFileBuffers(file.get());
    }
    written =
        written && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!written) DeleteFileW(temporary.c_str());
    return written;
}

}  // namespace host
