// SPDX-License-Identifier: GPL-2.0-or-later
// Windows speaks UTF-16 at its API; the game keeps its paths and texts as
// bytes, paths in UTF-8. These two turn one into the other at the door.
#pragma once

#include <string>
#include <string_view>

namespace host::win32 {

// Bytes that are no UTF-8 become U+FFFD, so a bad name can never reach a
// file other than the one it spells.
std::wstring wideFromUtf8(std::string_view utf8);
std::string utf8FromWide(std::wstring_view wide);

}  // namespace host::win32
