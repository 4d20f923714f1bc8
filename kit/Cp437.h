// Screen texts are written in UTF-8 in the source and shown in code page 437.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// Characters without a CP437 form become '?'.
std::string cp437FromUtf8(std::string_view utf8);
std::string utf8FromCp437(std::string_view cp437);

}  // namespace kit
