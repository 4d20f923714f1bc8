// SPDX-License-Identifier: GPL-2.0-or-later
// Whole-file reading and all-or-nothing replacing, for every host.
//
// Rights are judged as the player sees them: a file that gives nobody the
// right to read (or write) it counts as protected even for root, whom the
// kernel would let through.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "kit/Host.h"

namespace host {

// The regular file's bytes when the player may read it and it holds at most
// maxBytes. Anything else is Unreadable without a wait: a FIFO or a device
// is never read from.
kit::FileContent readFile(const std::string& path, std::size_t maxBytes);

// What replaceFile does with a symbolic link.
enum class Links { WriteThrough, Refuse };

// Writes the bytes to the file's temporary twin beside it (see
// temporaryFileFor), flushes them to the disk and renames the twin over the
// file, so that a crash or a full disk never leaves a half-written file; on
// failure the twin is removed. Only a regular file the player may write, in
// a folder the player may write, is replaced. A symbolic link is followed to
// its target (the link stays) or refused.
bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes, Links links = Links::WriteThrough);

// Whether the player may create and replace files in the folder.
bool mayWriteFolder(const std::string& folder);

// Creates the folder and any missing folders above it with rights for the
// player alone; true when the folder is there afterwards.
bool makeFolder(const std::string& folder);

// The one temporary name of a file: the same folder and a name as long as
// its own, its last character replaced by "~" ("QUINTAR.IN~"), so it fits
// wherever the file's name fits. A twin left by a killed write is reused
// and renamed away by the next write.
std::string temporaryFileFor(const std::string& path);

}  // namespace host
