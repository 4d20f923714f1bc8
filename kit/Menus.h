// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics kit's menus: the menu bar with its pull-down menus, and the
// pop-up lists, with the colours the program gives them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/Framebuffer.h"
#include "kit/InputPoll.h"
#include "kit/KeyboardKit.h"
#include "kit/Page.h"
#include "kit/Windows.h"

namespace kit {

// The menu colours the program chooses: highlighted background and text, and
// the colour of entries that cannot be chosen. The frames are the windows'.
struct MenuColours {
    int highlightBackground = 1;
    int highlightText = 15;
    int disabled = 8;
};

struct MenuBarColours {
    std::array<int, 4> values{0, 3, 15, 0};
};

struct PopupColours {
    int background = 3;
    int text = 0;
    int key = 4;
};

class MenuKit {
public:
    MenuKit(Framebuffer& screen, WindowStack& windows, InputPoll& poll, KeyboardKit& keyboard, Page& page)
        : screen_(screen), windows_(windows), poll_(poll), keyboard_(keyboard), page_(page)
    {
    }

    void setMenuColours(const MenuColours& colours) { menuColours_ = colours; }
    void setMenuBarColours(const MenuBarColours& colours) { menuBarColours_ = colours; }
    void setPopupColours(const PopupColours& colours) { popupColours_ = colours; }
    // The sentences a screen reader hears: a pulled-down menu's ({} its
    // title, its entries, the highlighted one) and a pop-up list's ({} its
    // entries, the highlighted one). A moved highlight says its entry.
    void setSpokenLists(std::string menuPattern, std::string popupPattern)
    {
        spokenMenu_ = std::move(menuPattern);
        spokenPopup_ = std::move(popupPattern);
    }
    // A key that the menu bar answers by running `show` and then goes on as
    // it was, a pulled-down menu still open: the program's help and record.
    // Setting a key again replaces what it showed.
    void setHelpKey(KeyWord key, std::function<void()> show)
    {
        std::erase_if(helpKeys_, [key](const auto& help) { return help.first == key; });
        helpKeys_.emplace_back(key, std::move(show));
    }
    // Runs the menu bar on text row 2 over menuText, opening at menu/item
    // (menu 0: no menu pulled down), and writes the choice back: item 0 when
    // none was chosen, menu 0 after Esc. Returns at once on an exit key and
    // leaves it to be read by readExitKey.
    void menuBar(std::string_view menuText, int background, int text, int keyColour, int spacing, std::int16_t& menu,
                 std::int16_t& item);
    // The menu that was open when the bar was left without a choice.
    int lastOpenMenu() const { return lastOpenMenu_; }
    // Shows a pop-up list with its frame's top left at (row, column) and the
    // entry `current` highlighted (or the first that can be chosen); returns
    // the chosen entry, 0 after Esc. Its window stays open.
    int popupList(int row, int column, int current, std::string_view listText);

private:
    // The menus' input (MenuSession.h) and the running bar (MenuBar.cpp).
    class Session;
    class MenuBar;

    Framebuffer& screen_;
    WindowStack& windows_;
    InputPoll& poll_;
    KeyboardKit& keyboard_;
    Page& page_;
    MenuColours menuColours_;
    MenuBarColours menuBarColours_;
    PopupColours popupColours_;
    int lastOpenMenu_ = 0;
    std::string spokenMenu_;
    std::string spokenPopup_;
    std::vector<std::pair<KeyWord, std::function<void()>>> helpKeys_;
};

}  // namespace kit
