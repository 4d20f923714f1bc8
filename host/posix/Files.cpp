// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/machine/Files.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/posix/FolderWalk.h"

namespace host {
namespace {

using Status = kit::FileContent::Status;

bool writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

bool namesFile(int folder, const std::string& name, const struct stat& file)
{
    struct stat named {};
    return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, file);
}

// The game's temporary files are named by this, followed by a random part
// drawn afresh for each one: nobody can take all the names beforehand, and
// a player's file is unlikely to bear one.
constexpr std::string_view TemporaryPrefix = ".quintara-saving-";
// Names tried before the folder counts as taking no new file.
constexpr int TemporaryTries = 64;

std::optional<std::string> freshTemporaryName()
{
    std::uint8_t random[8];
    if (::getentropy(random, sizeof random) != 0) return std::nullopt;
    std::string name(TemporaryPrefix);
    for (const std::uint8_t byte : random) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        name += digits;
    }
    return name;
}

// A temporary file the game left behind when it was killed while writing:
// a regular file of the player's, under one of the game's own names, with
// no other name. Anything else under such a name is someone's and is left
// alone.
bool isLeftover(const struct stat& status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_nlink == 1;
}

// Removes a leftover, unless another copy of the game is writing it at this
// moment (it holds its lock). Where the file system has no locks, a
// leftover is removed all the same.
void removeLeftover(int folder, const std::string& name)
{
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !isLeftover(named)) return;
    const FileDescriptor file(
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !isLeftover(opened) || !sameFile(opened, named)) {
        return;
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return;
    if (namesFile(folder, name, opened)) ::unlinkat(folder, name.c_str(), 0);
}

// Clears the leftovers under the game's names, so that at most one is ever
// left however often a write is killed. A folder the player may not list
// keeps them.
void removeLeftovers(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listing), ::closedir);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::string name = entry->d_name;
        if (name.starts_with(TemporaryPrefix)) removeLeftover(folder, name);
    }
}

// The new file, written and flushed to the disk, under a temporary name in
// the folder, locked against another copy of the game clearing it as a
// leftover.
struct TemporaryFile {
    FileDescriptor file;
    std::string name;
    struct stat status {};
};

bool fillFile(int fd, mode_t mode, std::span<const std::uint8_t> bytes)
{
    return ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
}

// Written unnamed first where the file system can (O_TMPFILE): a write
// killed before the file is linked in leaves nothing behind.
std::optional<TemporaryFile> writeUnnamed(int folder, mode_t mode, std::span<const std::uint8_t> bytes)
{
    TemporaryFile made{FileDescriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)), "", {}};
    // Only a fresh file without a name is taken for one.
    if (!made.file.valid() || ::fstat(made.file.get(), &made.status) != 0 || !S_ISREG(made.status.st_mode) ||
        made.status.st_nlink != 0 || !fillFile(made.file.get(), mode, bytes)) {
        return std::nullopt;
    }
    removeLeftovers(folder);
    if (::flock(made.file.get(), LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EINVAL) return std::nullopt;
    const std::string self = "/proc/self/fd/" + std::to_string(made.file.get());
    for (int tries = 0; tries < TemporaryTries; ++tries) {
        const std::optional<std::string> name = freshTemporaryName();
        if (!name) return std::nullopt;
        if (::linkat(AT_FDCWD, self.c_str(), folder, name->c_str(), AT_SYMLINK_FOLLOW) == 0) {
            made.name = *name;
            return made;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// Created under a fresh name where the file system has no unnamed files.
std::optional<TemporaryFile> writeNamed(int folder, mode_t mode, std::span<const std::uint8_t> bytes)
{
    removeLeftovers(folder);
    for (int tries = 0; tries < TemporaryTries; ++tries) {
        const std::optional<std::string> name = freshTemporaryName();
        if (!name) return std::nullopt;
        TemporaryFile made{
            FileDescriptor(
                ::openat(folder, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600)),
            *name,
            {}};
        if (!made.file.valid()) {
            if (errno == EEXIST) continue;
            return std::nullopt;
        }
        // Another copy of the game may have taken it for a leftover before
        // the lock was ours.
        const bool locked = ::flock(made.file.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (!locked || ::fstat(made.file.get(), &made.status) != 0 || !namesFile(folder, made.name, made.status)) {
            continue;
        }
        if (fillFile(made.file.get(), mode, bytes)) return made;
        ::unlinkat(folder, made.name.c_str(), 0);
        return std::nullopt;
    }
    return std::nullopt;
}

// The rights of the new file: those of the file it replaces, but never a
// set-id, sticky or execute bit, and nobody else's right to write when the
// old file was another user's; a new file gets what the umask leaves.
std::optional<mode_t> newFileMode(int folder, const std::string& name)
{
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(status.st_mode) || ::faccessat(folder, name.c_str(), W_OK, 0) != 0 ||
            !rightsAllow(status.st_mode, S_IWUSR)) {
            return std::nullopt;
        }
        mode_t mode = status.st_mode & 0666;
        if (status.st_uid != ::geteuid()) mode &= ~static_cast<mode_t>(S_IWGRP | S_IWOTH);
        return mode;
    }
    if (errno != ENOENT) return std::nullopt;
    const mode_t umask = ::umask(0);
    ::umask(umask);
    return 0666 & ~umask;
}

void flushFolder(int folder)
{
    const FileDescriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listing.valid()) ::fsync(listing.get());
}

}  // namespace

kit::FileContent readFile(const std::string& path, std::size_t maxBytes)
{
    const WalkResult walked = walkPath(path, Walk::Read, LastPart::File);
    if (!walked.path) return {walked.fault == WalkFault::Missing ? Status::Missing : Status::Unreadable, {}};
    const int folder = walked.path->folder.get();
    const char* name = walked.path->name.c_str();
    // Looked at before opening, so that no device is ever opened.
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0) {
        return {errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable, {}};
    }
    if (!S_ISREG(named.st_mode)) return {Status::Unreadable, {}};
    const FileDescriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!file.valid() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        !rightsAllow(opened.st_mode, S_IRUSR) || static_cast<std::uintmax_t>(opened.st_size) > maxBytes) {
        return {Status::Unreadable, {}};
    }
    kit::FileContent content{Status::Read, {}};
    content.bytes.reserve(static_cast<std::size_t>(opened.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {Status::Unreadable, {}};
        if (got == 0) return content;
        content.bytes.insert(content.bytes.end(), chunk, chunk + got);
        // A file that grows while it is read is too large all the same.
        if (content.bytes.size() > maxBytes) return {Status::Unreadable, {}};
    }
}

bool mayWriteFolder(const std::string& folder)
{
    const char* name = folder.empty() ? "." : folder.c_str();
    struct stat status {};
    return ::stat(name, &status) == 0 && S_ISDIR(status.st_mode) && ::access(name, W_OK | X_OK) == 0 &&
           rightsAllow(status.st_mode, S_IWUSR);
}

bool makeFolder(const std::string& folder)
{
    return walkPath(folder, Walk::Write, LastPart::Folder, true).path.has_value();
}

bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, Links links)
{
    const WalkResult walked =
        walkPath(path, Walk::Write, links == Links::Refuse ? LastPart::FileNoLink : LastPart::File);
    if (!walked.path) return false;
    const int folder = walked.path->folder.get();
    const std::string& name = walked.path->name;
    struct stat folderStatus {};
    if (::fstat(folder, &folderStatus) != 0 || !rightsAllow(folderStatus.st_mode, S_IWUSR)) return false;
    const std::optional<mode_t> mode = newFileMode(folder, name);
    if (!mode) return false;

    std::optional<TemporaryFile> temporary = writeUnnamed(folder, *mode, bytes);
    if (!temporary) temporary = writeNamed(folder, *mode, bytes);
    if (!temporary) return false;
    // Only the file written now is ever renamed over the old one.
    const bool renamed = namesFile(folder, temporary->name, temporary->status) &&
                         ::renameat(folder, temporary->name.c_str(), folder, name.c_str()) == 0;
    if (!renamed) {
        if (namesFile(folder, temporary->name, temporary->status)) ::unlinkat(folder, temporary->name.c_str(), 0);
        return false;
    }
    flushFolder(folder);
    // Closing releases the lock only once the file has been renamed away.
    return true;
}

}  // namespace host
