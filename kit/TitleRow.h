// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "kit/Framebuffer.h"
#include "kit/MenuCells.h"
#include "kit/MenuText.h"

namespace kit::menus {

// The titles on the bar, from column 3 on, `spacing` columns after each.
// A title's highlight takes one blank cell on either side.
class TitleRow {
public:
    // The columns are worked out once, so the menus' number and titles must not change afterwards.
    TitleRow(Framebuffer& fb, const std::vector<Menu>& menus, ListColours colours, int spacing)
        : fb_(fb), menus_(menus), colours_(colours)
    {
        int column = FirstTitleColumn;
        for (const auto& menu : menus) {
            columns_.push_back(column);
            // With spacing 2, a four-letter title at column 3 puts the next at 3 + 4 + 2 = 9.
            column += static_cast<int>(menu.title.size()) + spacing;
        }
    }

    int count() const { return static_cast<int>(menus_.size()); }
    // Menus count from 1; 0, meaning no menu, must not be passed here or to drawTitle.
    int column(int m) const { return columns_[static_cast<std::size_t>(m - 1)]; }

    void draw()
    {
        fillBox(fb_, 0, cellTopY(BarRow), Framebuffer::Width - 1, cellTopY(BarRow + 1) - 1, colours_.background);
        for (int m = 1; m <= count(); ++m) drawTitle(m, false);
    }

    void drawTitle(int m, bool lit)
    {
        const std::string_view text = title(m);
        // Text sets only glyph pixels, so the cells are filled first; the two extra ones wipe an
        // old highlight's margins.
        fillCells(fb_, BarRow, column(m) - 1, static_cast<int>(text.size()) + 2,
                  lit ? colours_.highlightBackground : colours_.background);
        if (lit) {
            drawText(fb_, BarRow, column(m), colours_.highlightText, text);
        } else if (!text.empty()) {
            drawKeyedText(fb_, BarRow, column(m), text, text.front(), colours_.text, colours_.key);
        }
    }

    int titleAt(int x, int y) const
    {
        if (x < 0 || y < 0 || rowAt(y) != BarRow) return 0;
        const int c = columnAt(x);
        for (int m = 1; m <= count(); ++m) {
            // A four-letter title at column 3 answers for columns 2 to 7, the cells its highlight
            // fills. With spacing 1 neighbours share a blank, and the left title gets it.
            if (c >= column(m) - 1 && c <= column(m) + static_cast<int>(title(m).size())) return m;
        }
        return 0;
    }

    int titleForKey(char key) const
    {
        for (int m = 1; m <= count(); ++m) {
            // Case is ignored, and of titles with the same first letter the leftmost wins.
            if (!title(m).empty() && asciiUpper(title(m).front()) == asciiUpper(key)) return m;
        }
        return 0;
    }

private:
    std::string_view title(int m) const { return menus_[static_cast<std::size_t>(m - 1)].title; }

    Framebuffer& fb_;
    // Held by reference: the caller's vector must outlive the row.
    const std::vector<Menu>& menus_;
    ListColours colours_;
    std::vector<int> columns_;
};

}  // namespace kit::menus
