// SPDX-License-Identifier: GPL-2.0-or-later
// The encoded text block of the copyright screen and its decoder.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shell {

// Eight lines of 79 characters: "CR", the tag digit, 76 payload characters.
extern const std::array<std::string_view, 8> EncodedLines;
extern const int TextDivisor;

void decodeTextLine(std::string& s);
std::array<std::string, 8> prepareTextBlock();

}  // namespace shell
