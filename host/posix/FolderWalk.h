// SPDX-License-Identifier: GPL-2.0-or-later
// A path walked one part at a time by folder descriptors, never by its
// name again: once a folder has been looked at and opened, everything the
// game does in it goes through that descriptor, so that nobody can swap a
// folder of the path for a link between the look and the use.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include <sys/types.h>

namespace host {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// What the walk trusts. Reading follows any link the player may trust
// (mayFollow in FolderWalk.cpp). Writing follows the same links, but a link
// may lead into no folder of another user, and below a folder of the
// player's own the walk enters no folder of another user (root's aside):
// only someone allowed to write the player's folder can have put it there.
enum class Walk { Read, Write };

// What the last part of a path may be.
enum class LastPart { File, FileNoLink, Folder };

// Where a path ends: the folder it ends in, held open, and the name of the
// last part in it, free of links (LastPart::Folder: the folder itself, name
// "."). The name need not exist.
struct WalkedPath {
    FileDescriptor folder;
    std::string name;
};

// Why a walk stopped.
enum class WalkFault {
    Missing,   // a folder of the path is not there (or is a file)
    Refused,   // a link not to be followed, a loop, a folder not to be entered
    Unusable,  // the system would not let a part be looked at
};

struct WalkResult {
    std::optional<WalkedPath> path;
    WalkFault fault = WalkFault::Missing;
};

// Walks path from "/" or the current folder. With makeMissing, a missing
// folder is created for the player alone (and, for root, only in a folder
// that gives someone the right to write).
WalkResult walkPath(const std::string& path, Walk walk, LastPart last, bool makeMissing = false);

// The player's own view of a right: root is let through by the kernel, but
// a file or folder that gives nobody the right counts as protected for
// root as well.
bool rightsAllow(mode_t mode, mode_t ownerRight);

}  // namespace host
