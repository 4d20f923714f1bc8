// SPDX-License-Identifier: GPL-2.0-or-later
// Regular files on Windows, as the game's files and the player's sounds are
// opened: a file on a disk, never a folder, a device such as NUL, a console
// or a pipe. Paths are UTF-8 and may use "/" or "\" between their parts.
#pragma once

#include <string>
#include <utility>

#include <windows.h>

namespace host::win32 {

// Closes a file handle when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(FileHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    FileHandle& operator=(FileHandle&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~FileHandle()
    {
        if (valid()) CloseHandle(handle_);
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// The regular file opened for reading, others writing beside; invalid for
// anything else, which is looked at before it is opened, so that no device
// or pipe is ever opened. missing tells, when invalid, whether nothing was there.
FileHandle openRegularFile(const std::string& path, bool* missing = nullptr);

// The path in the long form Windows takes beyond 260 characters: whole,
// with "\\" between its parts, and "\\?\" (or "\\?\UNC\") in front. A
// device's name ("NUL", "\\.\CON") stays as Windows names it.
std::wstring longPath(const std::string& path);

// Whether an error of Windows' says that nothing is there.
bool isMissing(DWORD error);

// A file on a disk, not a folder.
bool isRegularFile(HANDLE file);

}  // namespace host::win32
