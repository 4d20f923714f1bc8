// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix/Files.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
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

// The file a path names once its symbolic links are followed (relative
// links from the folder the link lies in); nullopt for a loop.
std::optional<std::string> linkTarget(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return std::nullopt;
        path = (fs::path(path).parent_path() / target).string();
    }
    return std::nullopt;
}

// The temporary twin opened for writing and locked against another copy of
// the game writing the same file at this moment; -1 when it cannot be had.
// Where the file system has no locks the twin is written unlocked.
FileDescriptor openTemporaryFile(const std::string& temporary)
{
    using namespace std::chrono_literals;
    for (int attempt = 0; attempt < 100; ++attempt) {
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
        if (file.get() < 0) return file;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            std::this_thread::sleep_for(10ms);
            continue;
        }
        // The other writer may have renamed this twin away before the lock
        // was ours: then the name has to be opened anew.
        struct stat opened {};
        struct stat named {};
        if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return FileDescriptor(-1);
        if (::lstat(temporary.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
            return file;
        }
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
    fs::path made;
    for (const fs::path& part : fs::path(folder)) {
        if (part.empty()) continue;
        const fs::path above = made;
        made /= part;
        struct stat status {};
        if (::stat(made.c_str(), &status) == 0) continue;
        if (!mayWriteFolder(above.string()) || ::mkdir(made.c_str(), 0700) != 0) return false;
    }
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string temporaryFileFor(const std::string& path)
{
    std::string temporary = path;
    if (!temporary.empty()) temporary.back() = temporary.back() == '~' ? '#' : '~';
    return temporary;
}

bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, Links links)
{
    struct stat status {};
    if (links == Links::Refuse && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) return false;
    const std::optional<std::string> target = linkTarget(path);
    if (!target || target->empty() || target->back() == '/') return false;

    // A new file gets the rights the umask leaves; a replaced one keeps its own.
    mode_t mode = 0;
    if (::stat(target->c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode) || !mayWrite(*target, status)) return false;
        mode = status.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    } else {
        return false;
    }
    if (!mayWriteFolder(fs::path(*target).parent_path().string())) return false;

    const std::string temporary = temporaryFileFor(*target);
    FileDescriptor file = openTemporaryFile(temporary);
    if (file.get() < 0) return false;
    const bool written = ::ftruncate(file.get(), 0) == 0 && ::fchmod(file.get(), mode) == 0 &&
                         writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 &&
                         ::rename(temporary.c_str(), target->c_str()) == 0;
    if (!written) ::unlink(temporary.c_str());
    // Closing releases the lock only once the twin has been renamed away.
    return written;
}

}  // namespace host
