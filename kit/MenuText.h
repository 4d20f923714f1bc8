// SPDX-License-Identifier: GPL-2.0-or-later
// The menu texts of the bar and the pop-up lists.
//
// "[" title "]" starts a menu ("[+]" a list without a title); each entry
// follows as "<", its key character, a flag character (" " can be chosen,
// "-" separator line), ">" and the entry's text, up to the next "<" or "[".
#pragma once

#include <string_view>
#include <vector>

namespace kit {

struct MenuEntry {
    char key = 0;
    bool separator = false;
    std::string_view text;
};

struct Menu {
    std::string_view title;
    std::vector<MenuEntry> entries;
};

// The views point into menuText. Entries before any title form an untitled menu.
std::vector<Menu> parseMenuText(std::string_view menuText);

}  // namespace kit
