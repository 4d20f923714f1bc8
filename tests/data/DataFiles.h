// SPDX-License-Identifier: GPL-2.0-or-later
// The data files as they are delivered beside the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace data::testing {

inline std::vector<std::uint8_t> readDataFile(const std::string& name)
{
    std::ifstream in(std::filesystem::path(QUINTARA_DATA_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace data::testing
