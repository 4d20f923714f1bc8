// SPDX-License-Identifier: GPL-2.0-or-later
// Sentences for a screen reader, made from the texts' patterns.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kit {

// The pattern with each "{}" replaced by the next of parts; a "{}" without
// a part left is dropped, parts without a "{}" are left out.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> parts);

// The text without the blanks around it.
std::string_view trimmed(std::string_view text);

}  // namespace kit
