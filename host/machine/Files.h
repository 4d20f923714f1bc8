// SPDX-License-Identifier: GPL-2.0-or-later
// Whole-file reading and all-or-nothing replacing on a machine with real
// files. Implemented by each machine: POSIX (host/posix/Files.cpp) and
// Windows (host/windows/Files.cpp).
//
// Rights are judged as the player sees them: a file that gives nobody the
// right to read (or write) it counts as protected even for an administrator
// (root), whom the system would let through. Where this says "link", POSIX
// has symbolic links and Windows its symbolic links and junctions; the folder
// rights "for the player alone" are POSIX's mode 0700 and, on Windows, the
// rights a new folder in the player's own profile inherits.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "kit/Files.h"

namespace host {

// The regular file's bytes when the player may read it and it holds at most
// maxBytes. Anything else is Unreadable without a wait: a FIFO or a device
// is never read from.
kit::FileContent readFile(const std::string& path, std::size_t maxBytes);

// What replaceFile does with a symbolic link.
enum class Links { WriteThrough, Refuse };

// Writes the bytes to a fresh temporary file beside the file, flushes them to
// the disk and renames it over the file, so that a crash or a full disk never
// leaves a half-written file; on failure the temporary file is removed. Only
// a regular file the player may write, in a folder the player may write, is
// replaced. A symbolic link is followed to its target (the link stays) or
// refused; a link is only ever followed when the player may trust it: it is
// the player's or root's, or lies in a folder of the player's that nobody
// else may write, and it leads into no folder of another user. A link that
// fails this is left alone, as a file the player may not write. Below a
// folder of the player's own, no folder of another user (but root) is
// written into. The path is walked one folder at a time and everything is
// done in the folder so found, however its name changes meanwhile; the path
// may be as long as the folder's own names allow.
//
// The new file has the old one's rights to read and write, never more (no
// set-id, sticky or execute bit; nobody else's right to write when the old
// file was another user's); a new one what the umask leaves.
//
// The temporary file has no name while it is written where the file system
// allows (it then vanishes with a killed write), and is then linked in, or
// else created, under ".quintara-saving-" and a random part drawn afresh for
// each write: whatever else holds such a name is left as it is. A regular
// file of the player's with one name under such a name is taken for one
// left by a killed write and removed, unless another copy of the game is
// writing it.
bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, Links links = Links::WriteThrough);

// Whether the player may create and replace files in the folder.
bool mayWriteFolder(const std::string& folder);

// Creates the folder and any missing folders above it with rights for the
// player alone, following links and entering folders as replaceFile does;
// true when the folder is there afterwards and replaceFile may write in it.
bool makeFolder(const std::string& folder);

}  // namespace host
