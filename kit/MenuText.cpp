// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/MenuText.h"

namespace kit {

namespace {

// Where the text after position `from` runs into the next title or entry.
std::size_t partEnd(std::string_view text, std::size_t from)
{
    const auto end = text.find_first_of("[<", from);
    return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

std::vector<Menu> parseMenuText(std::string_view menuText)
{
    std::vector<Menu> menus;
    std::size_t at = 0;
    while (at < menuText.size()) {
        if (menuText[at] == '[') {
            const auto close = menuText.find(']', at + 1);
            const auto titleEnd = close == std::string_view::npos ? menuText.size() : close;
            menus.push_back({menuText.substr(at + 1, titleEnd - at - 1), {}});
            at = titleEnd + 1;
        } else if (menuText[at] == '<' && at + 3 < menuText.size() && menuText[at + 3] == '>') {
            if (menus.empty()) menus.emplace_back();
            const auto end = partEnd(menuText, at + 4);
            menus.back().entries.push_back(
                {menuText[at + 1], menuText[at + 2] == '-', menuText.substr(at + 4, end - at - 4)});
            at = end;
        } else {
            // Stray text between the parts carries no meaning.
            at = partEnd(menuText, at + 1);
        }
    }
    return menus;
}

}  // namespace kit
