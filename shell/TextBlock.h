// SPDX-License-Identifier: GPL-2.0-or-later
// The decoder of the copyright screen's encoded text block.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shell {

extern const int TextDivisor;

void decodeTextLine(std::string& s);
// Eight lines of 79 characters, "CR", the tag digit and 76 payload
// characters, decoded into the lines of the TextBlock.
std::array<std::string, 8> prepareTextBlock(const std::array<std::string_view, 8>& encodedLines);

}  // namespace shell
