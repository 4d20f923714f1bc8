// Whole-file reading and all-or-nothing replacing, for both hosts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

// nullopt when the file cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);

// Writes a temporary file in the same folder, flushes it to the disk and
// renames it over the old file, so that a crash or a full disk never leaves
// a half-written file. On failure the temporary file is removed, the old
// file is untouched and the result is false.
bool replaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace host
