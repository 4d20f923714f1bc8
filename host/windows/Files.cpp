// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/machine/Files.h"

#include <cwchar>
#include <optional>
#include <vector>

#include <windows.h>
// After windows.h, which it needs.
#include <ntsecapi.h>

#include "host/windows/RegularFiles.h"
#include "host/windows/Utf16.h"

namespace host {
namespace {

using win32::FileHandle;
using win32::isMissing;
using win32::isRegularFile;
using win32::longPath;
using win32::openRegularFile;

using Status = kit::FileContent::Status;

// Reparse points followed on one walk at most, as on Linux.
constexpr int MostHops = 40;

// A folder on the way, held open without letting anyone rename or remove
// it: the path up to it then names this folder for as long as the write
// takes, whatever anyone else tries.
FileHandle holdFolder(const std::wstring& path, bool followLink)
{
    return FileHandle(
        CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr));
}

DWORD attributesOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    return GetFileInformationByHandle(file, &information) ? information.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

// The final name of an open file or folder, in its long form.
std::optional<std::wstring> finalPath(HANDLE file)
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
        if (length == 0) return std::nullopt;
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(length + 1);
    }
}

// Where a long path's parts begin: after "\\?\C:\" or "\\?\UNC\server\share\".
std::size_t firstPart(const std::wstring& path)
{
    if (path.starts_with(L"\\\\?\\UNC\\")) {
        const std::size_t server = path.find(L'\\', 8);
        const std::size_t share = server == std::wstring::npos ? server : path.find(L'\\', server + 1);
        return share == std::wstring::npos ? path.size() : share + 1;
    }
    return std::min(path.size(), std::size_t{7});
}

// A path walked from its root, each folder held (holdFolder) before the next
// is looked at; a folder that is a link or junction is followed and the
// walk goes on from where it leads, so that the path in the end names held
// folders only. With makeMissing, missing folders are created.
struct HeldPath {
    std::vector<FileHandle> folders;
    std::wstring path;  // long form, without a separator at its end
};

std::optional<HeldPath> holdPath(std::wstring path, bool makeMissing, bool* missing = nullptr)
{
    HeldPath held;
    for (int hops = 0;;) {
        held.folders.clear();
        std::size_t at = firstPart(path);
        held.path = path.substr(0, at);
        bool followed = false;
        while (at < path.size()) {
            std::size_t end = path.find(L'\\', at);
            if (end == std::wstring::npos) end = path.size();
            const std::wstring here = held.path + path.substr(at, end - at);
            FileHandle folder = holdFolder(here, false);
            if (!folder.valid() && makeMissing && isMissing(GetLastError())) {
                CreateDirectoryW(here.c_str(), nullptr);
                folder = holdFolder(here, false);
            }
            if (!folder.valid()) {
                if (missing) *missing = isMissing(GetLastError());
                return std::nullopt;
            }
            const DWORD attributes = attributesOf(folder.get());
            if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
                if (missing) *missing = true;
                return std::nullopt;
            }
            if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                const FileHandle target = holdFolder(here, true);
                const std::optional<std::wstring> final = target.valid() ? finalPath(target.get()) : std::nullopt;
                if (!final || ++hops > MostHops) return std::nullopt;
                path = *final + path.substr(end);
                followed = true;
                break;
            }
            held.folders.push_back(std::move(folder));
            held.path = here + L"\\";
            at = end + 1;
        }
        if (!followed) break;
    }
    if (held.path.size() > firstPart(held.path)) held.path.pop_back();
    return held;
}

std::wstring folderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\'));
}

std::wstring nameOf(const std::wstring& path)
{
    return path.substr(path.find_last_of(L'\\') + 1);
}

// The game's temporary files are named by this, followed by a random part
// drawn afresh for each one: nobody can take all the names beforehand.
constexpr std::wstring_view TemporaryPrefix = L".quintara-saving-";
constexpr int TemporaryTries = 64;

std::optional<std::wstring> freshTemporaryName()
{
    std::wstring name(TemporaryPrefix);
    unsigned char random[8];
    if (!RtlGenRandom(random, sizeof random)) return std::nullopt;
    for (const unsigned char byte : random) {
        wchar_t digits[3];
        swprintf(digits, 3, L"%02x", byte);
        name += digits;
    }
    return name;
}

bool markForRemoval(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// Removes a leftover of a killed write: a regular file with one name,
// judged and removed through one handle. Another copy of the game writing
// it at this moment holds it open for itself alone, and Windows then
// refuses to open it.
void removeLeftover(const std::wstring& name)
{
    const FileHandle file(CreateFileW(name.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        information.nNumberOfLinks != 1) {
        return;
    }
    markForRemoval(file.get());
}

// Clears the leftovers under the game's names in the folder, so that at
// most one is ever left however often a write is killed.
void removeLeftovers(const std::wstring& folder)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\" + std::wstring(TemporaryPrefix) + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        removeLeftover(folder + L"\\" + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// A fresh temporary file in the folder, created for this write alone and
// held for it alone. A name that something else holds is passed over.
FileHandle createTemporaryFile(const std::wstring& folder)
{
    removeLeftovers(folder);
    for (int tries = 0; tries < TemporaryTries; ++tries) {
        const std::optional<std::wstring> name = freshTemporaryName();
        if (!name) break;
        FileHandle file(CreateFileW((folder + L"\\" + *name).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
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

// Renames the open file over target, through its handle: the file renamed
// is the one written, whatever its name meanwhile.
bool renameOver(HANDLE file, const std::wstring& target)
{
    std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(target.size() * sizeof(wchar_t));
    std::copy(target.begin(), target.end(), rename->FileName);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size()));
}

// The file to replace once links of its own are followed, its folder held;
// nullopt when it may not be replaced.
struct Target {
    HeldPath folder;
    std::wstring path;
};

std::optional<Target> targetOf(std::wstring path, Links links)
{
    for (int hops = 0; hops <= MostHops; ++hops) {
        std::optional<HeldPath> folder = holdPath(folderOf(path), false);
        if (!folder) return std::nullopt;
        const std::wstring file = folder->path + L"\\" + nameOf(path);
        const DWORD attributes = GetFileAttributesW(file.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            if (!isMissing(GetLastError())) return std::nullopt;
            return Target{std::move(*folder), file};
        }
        if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return Target{std::move(*folder), file};
        if (links == Links::Refuse) return std::nullopt;
        const FileHandle linked(CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        const std::optional<std::wstring> final = linked.valid() ? finalPath(linked.get()) : std::nullopt;
        if (!final) return std::nullopt;
        path = *final;
    }
    return std::nullopt;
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
    std::wstring name = longPath(folder.empty() ? std::string(".") : folder);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (name.back() != L'\\') name += L'\\';
    name += L"QUINTARA-" + std::to_wstring(GetCurrentProcessId()) + L".TMP";
    const FileHandle probe(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return probe.valid();
}

bool makeFolder(const std::string& folder)
{
    std::wstring name = longPath(folder);
    while (name.size() > firstPart(name) && name.back() == L'\\') name.pop_back();
    return !name.empty() && holdPath(name, true).has_value();
}

bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, Links links)
{
    if (path.empty() || path.back() == '/' || path.back() == '\\') return false;
    const std::optional<Target> target = targetOf(longPath(path), links);
    if (!target) return false;
    const DWORD attributes = GetFileAttributesW(target->path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // A file marked read-only is the player's word that it stays as it is.
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
        const FileHandle existing(CreateFileW(target->path.c_str(), GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!existing.valid() || !isRegularFile(existing.get())) return false;
    }
    const FileHandle file = createTemporaryFile(target->folder.path);
    if (!file.valid()) return false;
    if (writeAll(file.get(), bytes) && FlushFileBuffers(file.get()) && renameOver(file.get(), target->path)) {
        return true;
    }
    markForRemoval(file.get());
    return false;
}

}  // namespace host
