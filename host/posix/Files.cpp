// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/machine/Files.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {
namespace {

namespace fs = std::filesystem;
using Status = kit::FileContent::Status;

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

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

// The kernel lets root read and write anything; the player's own view of a
// file that gives nobody a right is that it is protected, for root as well.
bool rightsAllow(const struct stat& status, mode_t ownerRight)
{
    const mode_t anyone = ownerRight | ownerRight >> 3 | ownerRight >> 6;
    return ::geteuid() != 0 || (status.st_mode & anyone) != 0;
}

bool mayWrite(const std::string& path, const struct stat& status)
{
    return ::access(path.c_str(), W_OK) == 0 && rightsAllow(status, S_IWUSR);
}

// A symbolic link the player may follow to write: the player's own, root's,
// or one in a folder of the player's that nobody else may write. A link
// someone else has put into a shared folder (group-writable, or sticky like
// /tmp) is not followed, the rule the kernel applies in sticky folders: it
// could lead the player's own rights to any file of the player's.
bool mayFollow(const struct stat& link, const std::string& folder)
{
    if (link.st_uid == ::geteuid() || link.st_uid == 0) return true;
    struct stat status {};
    return ::stat(folder.empty() ? "." : folder.c_str(), &status) == 0 && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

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

// The path with its symbolic links followed one part after the other (a
// relative link from the folder it lies in), as the player may follow them
// to write (mayFollow); a link must also not lead into a folder of another
// user. The parts that do not exist yet are kept as they are. nullopt for a
// link that may not be followed, a loop, or a part that cannot be looked at.
std::optional<std::string> writablePath(const std::string& path)
{
    std::deque<std::string> rest = partsOf(path);
    // What is resolved so far, free of links: "" (the current folder), "/"
    // or a path ending in "/".
    std::string done = path.starts_with('/') ? "/" : "";
    bool throughLink = false;
    for (int hops = 0; !rest.empty();) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        if (part == ".") continue;
        const std::string here = done + part;
        struct stat status {};
        if (part == ".." || ::lstat(here.c_str(), &status) != 0) {
            if (part != ".." && errno != ENOENT) return std::nullopt;
            done = here + "/";
            continue;
        }
        if (S_ISLNK(status.st_mode)) {
            std::error_code error;
            const fs::path target = fs::read_symlink(here, error);
            if (error || ++hops > 40 || !mayFollow(status, done)) return std::nullopt;
            const std::string text = target.string();
            const std::deque<std::string> linked = partsOf(text);
            rest.insert(rest.begin(), linked.begin(), linked.end());
            if (text.starts_with('/')) done.assign(1, '/');
            throughLink = true;
            continue;
        }
        if (throughLink && S_ISDIR(status.st_mode) && status.st_uid != ::geteuid() && status.st_uid != 0) {
            return std::nullopt;
        }
        done = here + "/";
    }
    if (done.size() > 1 && !path.ends_with('/')) done.pop_back();
    return done;
}

// A temporary file the game left behind when it was killed while writing:
// a regular file of the player's, under one of the game's own names, with
// no other name. Anything else under such a name is someone's and is left
// alone.
bool isLeftover(const struct stat& status)
{
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && status.st_nlink == 1;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

bool namesFile(const std::string& name, const struct stat& file)
{
    struct stat named {};
    return ::lstat(name.c_str(), &named) == 0 && sameFile(named, file);
}

// Removes a leftover, unless another copy of the game is writing it at this
// moment (it holds its lock). Where the file system has no locks, a
// leftover is removed all the same.
void removeLeftover(const std::string& name)
{
    struct stat named {};
    if (::lstat(name.c_str(), &named) != 0 || !isLeftover(named)) return;
    const FileDescriptor file(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !isLeftover(opened) || !sameFile(opened, named)) {
        return;
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return;
    if (namesFile(name, opened)) ::unlink(name.c_str());
}

// The game's own temporary names in a folder; a player's file is unlikely
// to bear one. Their length does not depend on the settings file's name.
constexpr int TemporaryNames = 16;

std::string temporaryName(const std::string& folder, int number)
{
    return folder + ".quintara-saving-" + std::to_string(number);
}

// A fresh temporary file in the folder ("" or ending in "/"), created for
// this write alone and locked against another copy of the game clearing it
// as a leftover; its name in name. Leftovers under the game's names are
// cleared first, so that at most one is ever left however often a write is
// killed. A name that something else holds is passed over. -1 when the
// folder takes no new file.
FileDescriptor createTemporaryFile(const std::string& folder, std::string& name)
{
    for (int number = 0; number < TemporaryNames; ++number) removeLeftover(temporaryName(folder, number));
    for (int number = 0; number < TemporaryNames; ++number) {
        name = temporaryName(folder, number);
        FileDescriptor file(
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
        if (file.get() < 0) {
            if (errno == EEXIST) continue;
            return file;
        }
        // Another copy of the game may have taken it for a leftover before
        // the lock was ours.
        struct stat opened {};
        const bool locked = ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (locked && ::fstat(file.get(), &opened) == 0 && namesFile(name, opened)) return file;
    }
    return FileDescriptor(-1);
}

}  // namespace

kit::FileContent readFile(const std::string& path, std::size_t maxBytes)
{
    // Looked at before opening, so that no device is ever opened.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        return {errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable, {}};
    }
    if (!S_ISREG(named.st_mode)) return {Status::Unreadable, {}};
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        !rightsAllow(opened, S_IRUSR) || static_cast<std::uintmax_t>(opened.st_size) > maxBytes) {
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
           rightsAllow(status, S_IWUSR);
}

bool makeFolder(const std::string& folder)
{
    const std::optional<std::string> resolved = writablePath(folder);
    if (!resolved) return false;
    fs::path made;
    for (const fs::path& part : fs::path(*resolved)) {
        if (part.empty()) continue;
        const fs::path above = made;
        made /= part;
        struct stat status {};
        if (::stat(made.c_str(), &status) == 0) continue;
        if (!mayWriteFolder(above.string()) || ::mkdir(made.c_str(), 0700) != 0) return false;
    }
    struct stat status {};
    return ::lstat(resolved->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, Links links)
{
    struct stat status {};
    if (links == Links::Refuse && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) return false;
    const std::optional<std::string> target = writablePath(path);
    if (!target || target->empty() || target->back() == '/') return false;

    // A new file gets the rights the umask leaves; a replaced one keeps its own.
    mode_t mode = 0;
    if (::lstat(target->c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode) || !mayWrite(*target, status)) return false;
        mode = status.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    } else {
        return false;
    }
    const std::string folder = target->substr(0, target->rfind('/') + 1);
    if (!mayWriteFolder(folder)) return false;

    std::string temporary;
    const FileDescriptor file = createTemporaryFile(folder, temporary);
    struct stat created {};
    if (file.get() < 0 || ::fstat(file.get(), &created) != 0) return false;
    const bool written = ::fchmod(file.get(), mode) == 0 && writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 &&
                         ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!written && namesFile(temporary, created)) ::unlink(temporary.c_str());
    // Closing releases the lock only once the file has been renamed away.
    return written;
}

}  // namespace host
