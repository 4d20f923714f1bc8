// SPDX-License-Identifier: GPL-2.0-or-later
// The copyright screen and the encoded text block behind it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shell {

struct Program;

// Eight lines of 79 characters: "CR", the tag digit, 76 payload characters.
extern const std::array<std::string_view, 8> EncodedLines;
extern const int TextDivisor;

void decodeTextLine(std::string& s);
std::array<std::string, 8> prepareTextBlock();
void showCopyrightScreen(Program& program);

}  // namespace shell
