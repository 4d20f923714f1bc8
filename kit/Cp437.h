// SPDX-License-Identifier: GPL-2.0-or-later
// Screen texts are written in UTF-8 in the source and shown in code page 437.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// Characters without a CP437 form become '?'.
std::string cp437FromUtf8(std::string_view utf8);
std::string utf8FromCp437(std::string_view cp437);

// Upper case for the ASCII letters only, as the DOS program compared keys
// and wrote its texts; every other character stays.
char asciiUpper(char c);
std::string asciiUpper(std::string_view text);

}  // namespace kit
