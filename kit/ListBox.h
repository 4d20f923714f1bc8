// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/Framebuffer.h"
#include "kit/MenuCells.h"
#include "kit/MenuText.h"
#include "kit/Page.h"
#include "kit/Sentence.h"

namespace kit::menus {

// The entries of one open list: a pulled-down menu or a pop-up list. Each
// entry fills the interior's width, with one blank before its text.
class ListBox {
public:
    ListBox(Framebuffer& fb, Page& page, const std::vector<MenuEntry>& entries, int frameRow, int frameColumn,
            ListColours colours)
        : fb_(fb),
          page_(page),
          entries_(entries),
          top_(frameRow + 1),
          left_(frameColumn + 1),
          width_(longestText(entries) + 2),
          colours_(colours)
    {
    }

    int lines() const { return static_cast<int>(entries_.size()); }
    int width() const { return width_; }

    // For a screen reader: the entries that can be chosen, and the one lit.
    std::string spokenEntries() const
    {
        std::string spoken;
        for (int n = 1; n <= lines(); ++n) {
            if (!selectable(n)) continue;
            if (!spoken.empty()) spoken += ", ";
            spoken += trimmed(entry(n).text);
        }
        return spoken;
    }
    std::string_view spokenHighlight() const
    {
        return highlighted_ == 0 ? std::string_view{} : trimmed(entry(highlighted_).text);
    }

    void draw(int highlighted)
    {
        highlighted_ = selectableOr(highlighted);
        // The window comes up in the window colour; a list shows its own
        // background up to the frame line.
        fillBox(fb_, cellLeftX(left_ - 1) + 1, cellTopY(top_ - 1) + 1, cellLeftX(left_ + width_ + 1) - 2,
                cellTopY(top_ + lines() + 1) - 2, colours_.background);
        for (int n = 1; n <= lines(); ++n) drawEntry(n);
    }

    // Up/Down move the highlight, Enter and an entry's key choose.
    // Returns the chosen entry, else 0.
    int answer(KeyWord key)
    {
        switch (commandOf(key)) {
            case Command::Up:
                highlight(step(-1));
                return 0;
            case Command::Down:
                highlight(step(+1));
                return 0;
            case Command::Enter:
                return highlighted_;
            case Command::Other:
                return entryForKey(static_cast<char>(key & 0xFF));
            default:
                return 0;
        }
    }

    // The entry that can be chosen under the pixel, else 0. A finger on a
    // separator line between two entries chooses the nearer one.
    int selectableAt(int x, int y, bool finger) const
    {
        const int n = rowAt(y) - top_ + 1;
        const int column = columnAt(x);
        if (x < 0 || y < 0 || column < left_ || column >= left_ + width_) return 0;
        if (selectable(n)) return n;
        if (!finger || n < 1 || n > lines() || !entry(n).separator) return 0;
        const int nearer = y % CellHeight < CellHeight / 2 ? n - 1 : n + 1;
        return selectable(nearer) ? nearer : 0;
    }

private:
    bool selectable(int n) const { return n >= 1 && n <= lines() && !entry(n).separator; }
    const MenuEntry& entry(int n) const { return entries_[static_cast<std::size_t>(n - 1)]; }

    int selectableOr(int n) const
    {
        if (selectable(n)) return n;
        for (int first = 1; first <= lines(); ++first) {
            if (selectable(first)) return first;
        }
        return 0;
    }

    // The next entry that can be chosen in the direction, wrapping round.
    int step(int direction) const
    {
        if (highlighted_ == 0) return 0;
        int n = highlighted_;
        do {
            n = (n - 1 + direction + lines()) % lines() + 1;
        } while (!selectable(n));
        return n;
    }

    int entryForKey(char key) const
    {
        for (int n = 1; n <= lines(); ++n) {
            if (selectable(n) && asciiUpper(entry(n).key) == asciiUpper(key)) return n;
        }
        return 0;
    }

    void highlight(int n)
    {
        const int previous = highlighted_;
        highlighted_ = n;
        drawEntry(previous);
        drawEntry(n);
        if (n != previous) page_.announce(spokenHighlight());
    }

    void drawEntry(int n)
    {
        if (n < 1 || n > lines()) return;
        const MenuEntry& e = entry(n);
        const int row = top_ + n - 1;
        const bool lit = n == highlighted_;
        fillCells(fb_, row, left_, width_, lit ? colours_.highlightBackground : colours_.background);
        if (e.separator) {
            const char line = e.text.empty() ? LineCharacter : e.text.front();
            drawText(fb_, row, left_, colours_.disabled, std::string(static_cast<std::size_t>(width_), line));
        } else if (lit) {
            drawText(fb_, row, left_ + 1, colours_.highlightText, e.text);
        } else {
            drawKeyedText(fb_, row, left_ + 1, e.text, e.key, colours_.text, colours_.key);
        }
    }

    Framebuffer& fb_;
    Page& page_;
    const std::vector<MenuEntry>& entries_;
    int top_;
    int left_;
    int width_;
    ListColours colours_;
    int highlighted_ = 0;
};

}  // namespace kit::menus
