// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/Texts.h"

#include "kit/Cp437.h"

namespace shell {

// Converts each UTF-8 line to code page 437 by itself, keeping order and number; an empty list
// gives an empty vector.
std::vector<std::string> cp437Lines(std::initializer_list<std::string_view> utf8Lines)
{
    std::vector<std::string> lines;
    for (const std::string_view line : utf8Lines) lines.push_back(kit::cp437FromUtf8(line));
    return lines;
}

}  // namespace shell
