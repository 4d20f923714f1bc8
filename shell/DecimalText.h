// SPDX-License-Identifier: GPL-2.0-or-later
// Numbers written as DOS writes them in dates: decimal, zero-padded.
#pragma once

#include <string>

namespace shell {

inline std::string zeroPadded(int number, int width)
{
    std::string digits = std::to_string(number);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

}  // namespace shell
