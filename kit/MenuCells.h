// SPDX-License-Identifier: GPL-2.0-or-later
// What the menu bar, its pull-down menus and the pop-up lists share: their
// places on the text grid, their colours, and the keys they answer.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "kit/Cp437.h"
#include "kit/Framebuffer.h"
#include "kit/Graphics.h"
#include "kit/Input.h"
#include "kit/MenuText.h"
#include "kit/Text.h"
#include "pc/ScanCodes.h"

namespace kit::menus {

constexpr int ScreenColumns = Framebuffer::Width / CellWidth;
constexpr int BarRow = 2;
constexpr int FirstTitleColumn = 3;
// Plain single-line frame with the program's shadow.
constexpr int MenuWindowType = 1;
constexpr char LineCharacter = '\xC4';

inline void fillCells(Framebuffer& fb, int row, int column, int count, int colour)
{
    fillBox(fb, cellLeftX(column), cellTopY(row), cellLeftX(column + count) - 1, cellTopY(row + 1) - 1, colour);
}

// Text with its key character, the first of either case, in the key colour.
inline void drawKeyedText(Framebuffer& fb, int row, int column, std::string_view text, char key, int colour,
                          int keyColour)
{
    drawText(fb, row, column, colour, text);
    const auto at = std::find_if(text.begin(), text.end(), [key](char c) { return asciiUpper(c) == asciiUpper(key); });
    if (at == text.end()) return;
    const int offset = static_cast<int>(at - text.begin());
    drawText(fb, row, column + offset, keyColour, std::string_view(&*at, 1));
}

struct ListColours {
    int background = 0;
    int text = 0;
    int key = 0;
    int highlightBackground = 0;
    int highlightText = 0;
    int disabled = 0;
};

enum class Command { Other, Up, Down, Left, Right, Enter, Escape };

inline Command commandOf(KeyWord key)
{
    const int character = key & 0xFF;
    if (character == 0x0D) return Command::Enter;
    if (character == 0x1B) return Command::Escape;
    if (character != 0) return Command::Other;
    switch (key >> 8) {
        case pc::scan::Up:
            return Command::Up;
        case pc::scan::Down:
            return Command::Down;
        case pc::scan::Left:
            return Command::Left;
        case pc::scan::Right:
            return Command::Right;
        default:
            return Command::Other;
    }
}

inline int longestText(const std::vector<MenuEntry>& entries)
{
    std::size_t longest = 0;
    for (const auto& entry : entries) longest = std::max(longest, entry.text.size());
    return static_cast<int>(longest);
}

}  // namespace kit::menus
