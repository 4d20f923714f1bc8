// SPDX-License-Identifier: GPL-2.0-or-later
// Whole-file reading and all-or-nothing replacing on Windows, by the same
// rules as on Linux: only regular files (no device, pipe or folder), reads
// bounded by the caller's limit, a file marked read-only or closed to the
// player left as it is, and a replacement that is whole or not at all.
// Paths are UTF-8 and may use "/" or "\" between their parts.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include <windows.h>

#include "kit/Host.h"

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

kit::FileContent readFile(const std::string& path, std::size_t maxBytes);

// Writes the bytes to the file's temporary twin beside it ("QUINTAR.IN~"),
// flushes them to the disk and moves the twin over the file with
// MoveFileExW, so that a crash or a full disk never leaves a half-written
// file; on failure the twin is removed. A symbolic link is written through
// to its target, the link kept.
bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Whether the player may create files in the folder: tried with a file that
// is gone again when it is closed, since Windows' rights (and the folders
// it guards, such as Program Files) say so only to a real attempt.
bool mayWriteFolder(const std::string& folder);

// Creates the folder and any missing folders above it; true when the folder
// is there afterwards.
bool makeFolder(const std::string& folder);

}  // namespace host::win32
