// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix/FolderWalk.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0) ::close(fd_);
}

bool rightsAllow(mode_t mode, mode_t ownerRight)
{
    const mode_t anyone = ownerRight | ownerRight >> 3 | ownerRight >> 6;
    return ::geteuid() != 0 || (mode & anyone) != 0;
}

namespace {

// Links followed on one walk at most, as the kernel allows; a name that
// changes under the walk is looked at again as often.
constexpr int MostHops = 40;

// A folder held for what it is, never for what its name may later be.
constexpr int FolderFlags = O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC;

std::deque<std::string> partsOf(std::string_view path)
{
    std::deque<std::string> parts;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        if (slash > at) parts.emplace_back(path.substr(at, slash - at));
        at = slash + 1;
    }
    return parts;
}

int openFolder(int at, const char* name)
{
    for (;;) {
        const int fd = ::openat(at, name, FolderFlags);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

bool othersFolder(const struct stat& status)
{
    return status.st_uid != ::geteuid() && status.st_uid != 0;
}

// A folder of the player's own, other than root's: below it nobody else's
// folder is entered to write.
bool playersOwnFolder(const struct stat& status)
{
    return ::geteuid() != 0 && status.st_uid == ::geteuid();
}

// A symbolic link the player may follow: the player's own, root's, or one
// in a folder of the player's that nobody else may write. A link someone
// else has put into a shared folder (group-writable, or sticky like /tmp)
// is not followed, the rule the kernel applies in sticky folders: it could
// lead the player's own rights to any file of the player's.
bool mayFollow(const struct stat& link, int folder)
{
    if (link.st_uid == ::geteuid() || link.st_uid == 0) return true;
    struct stat status {};
    return ::fstat(folder, &status) == 0 && status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::optional<std::string> linkText(int folder, const std::string& name, const struct stat& link)
{
    std::string text(static_cast<std::size_t>(std::max<off_t>(link.st_size, 0)) + 1, '\0');
    const ssize_t length = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    // A link that changed its length since it was looked at is not trusted.
    if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) return std::nullopt;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

WalkResult stopped(WalkFault fault)
{
    return {std::nullopt, fault};
}

// Creates the folder name in folder for the player alone; root makes none
// in a folder that gives nobody the right to write.
bool makeFolderIn(int folder, const std::string& name)
{
    struct stat status {};
    if (::fstat(folder, &status) != 0 || !rightsAllow(status.st_mode, S_IWUSR)) return false;
    return ::mkdirat(folder, name.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

WalkResult walkPath(const std::string& path, Walk walk, LastPart last, bool makeMissing)
{
    if (path.empty() || (last != LastPart::Folder && path.ends_with('/'))) return stopped(WalkFault::Refused);
    std::deque<std::string> rest = partsOf(path);
    FileDescriptor folder(openFolder(AT_FDCWD, path.starts_with('/') ? "/" : "."));
    struct stat status {};
    if (!folder.valid() || ::fstat(folder.get(), &status) != 0) return stopped(WalkFault::Unusable);
    bool belowOwn = playersOwnFolder(status);
    bool throughLink = false;
    int hops = 0;

    // Follows the link name in the folder: its parts are walked next, from
    // the folder it lies in or from "/".
    const auto follow = [&](const std::string& name, const struct stat& link) {
        if (++hops > MostHops || !mayFollow(link, folder.get())) return false;
        const std::optional<std::string> text = linkText(folder.get(), name, link);
        if (!text) return false;
        const std::deque<std::string> linked = partsOf(*text);
        rest.insert(rest.begin(), linked.begin(), linked.end());
        if (text->starts_with('/')) {
            folder = FileDescriptor(openFolder(AT_FDCWD, "/"));
            if (!folder.valid()) return false;
            belowOwn = false;
        }
        throughLink = true;
        return true;
    };

    while (!rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        if (part == ".") continue;
        if (rest.empty() && last != LastPart::Folder && part != "..") {
            if (::fstatat(folder.get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
                if (last == LastPart::FileNoLink || !follow(part, status)) return stopped(WalkFault::Refused);
                continue;
            }
            return {WalkedPath{std::move(folder), part}, WalkFault::Missing};
        }
        FileDescriptor next(openFolder(folder.get(), part.c_str()));
        if (!next.valid()) {
            const int error = errno;
            if (part == ".." || (error != ENOENT && error != ENOTDIR && error != ELOOP)) {
                return stopped(WalkFault::Unusable);
            }
            if (++hops > MostHops) return stopped(WalkFault::Refused);
            if (::fstatat(folder.get(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT) return stopped(WalkFault::Unusable);
                if (!makeMissing) return stopped(WalkFault::Missing);
                if (!makeFolderIn(folder.get(), part)) return stopped(WalkFault::Refused);
                rest.push_front(part);
            } else if (S_ISLNK(status.st_mode)) {
                if (!follow(part, status)) return stopped(WalkFault::Refused);
            } else if (S_ISDIR(status.st_mode)) {
                // Made a folder again since the open: looked at once more.
                rest.push_front(part);
            } else {
                return stopped(WalkFault::Missing);
            }
            continue;
        }
        if (::fstat(next.get(), &status) != 0) return stopped(WalkFault::Unusable);
        if (part != "..") {
            if (walk == Walk::Write && othersFolder(status) && (throughLink || belowOwn)) {
                return stopped(WalkFault::Refused);
            }
            belowOwn = belowOwn || playersOwnFolder(status);
        }
        folder = std::move(next);
    }
    if (last != LastPart::Folder) return stopped(WalkFault::Refused);
    return {WalkedPath{std::move(folder), "."}, WalkFault::Missing};
}

}  // namespace host
