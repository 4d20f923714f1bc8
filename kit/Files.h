// SPDX-License-Identifier: GPL-2.0-or-later
// The door to the game's files and to the place of the player's settings:
// the pictures and the settings file the original read and wrote through DOS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kit {

// What a whole-file read found: the bytes, or why there are none.
struct FileContent {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::vector<std::uint8_t> bytes;  // empty unless read
    bool read() const { return status == Status::Read; }
};

// Where the player's settings are read from and written to.
struct SettingsLocation {
    std::vector<std::string> readFrom;  // tried in order; the first one there is read
    std::string writeTo;                // the file the exit sequence writes; empty for none
    std::string folder;                 // made before writing when it is missing; empty for none
};

class Files {
public:
    virtual ~Files() = default;

    // The whole file when it holds at most maxBytes. Missing when nothing is
    // there; Unreadable, at once, for a file the player may not read, or
    // anything that is not a file the game could read to its end.
    virtual FileContent readFile(const std::string& path, std::size_t maxBytes) = 0;
    // Replaces the file's content as a whole or not at all: a failed write
    // leaves the old file as it was, and a file the player keeps from the
    // game is never written. Returns false when nothing was written.
    virtual bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes) = 0;

    // Where the settings file named fileName ("QUINTAR.INI") of the program
    // in programDir (with its trailing separator) is read and written: beside
    // the program, or where the player's own settings are kept. Which one is
    // the host's to say; what the file holds is the game's.
    virtual SettingsLocation settingsLocation(const std::string& programDir, const std::string& fileName) = 0;
    // Makes the folder the settings are written into, and any missing above
    // it, for the player alone. Returns false when it is not there afterwards
    // or is no folder the player's settings may go into.
    virtual bool makeFolder(const std::string& path) = 0;
    // The settings file at path as the exit sequence would write it now,
    // handed over each time a dialog has changed a setting. A host whose
    // program can end without the exit sequence keeps it to write then; the
    // others write the file only at the exit, as the original did.
    virtual void settingsChanged(const std::string& /*path*/, std::span<const std::uint8_t> /*bytes*/) {}
};

}  // namespace kit
