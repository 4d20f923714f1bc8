// SPDX-License-Identifier: GPL-2.0-or-later
// The framed window in the middle of the screen that the rules (F1), the
// player's record (F2) and the help (F3) show their pages in, one at a time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/Input.h"

namespace shell {

struct Program;

// The window: 17 lines of 64 cells in a frame from row 4, column 8, centred
// on the 640 x 350 screen. The page's lines stand from its second line on,
// a blank cell from the frame; the prompt stands on its last line.
inline constexpr int PagedWindowTop = 4;
inline constexpr int PagedWindowLeft = 8;
inline constexpr int PagedWindowLines = 17;
inline constexpr int PagedWindowWidth = 64;
inline constexpr int PageLines = PagedWindowLines - 4;
inline constexpr int PageLineWidth = PagedWindowWidth - 2;

// Text in a colour of its own (a palette index) at a line and a cell of the
// page, both counted from 0 as its lines are.
struct ColouredText {
    std::size_t line = 0;
    int column = 0;
    int colour = 0;
    std::string text;
};

struct Page {
    std::vector<std::string> lines;  // the first is the page's heading
    // What a screen reader says for the page; its lines when empty.
    std::string spoken;
    std::vector<ColouredText> coloured;
};

struct PagedText {
    std::string title;  // on the frame, the page count after it
    std::vector<Page> pages;
    std::string prompt;      // at the foot of each page but the last
    std::string lastPrompt;  // at the foot of the last page
};

// Shows the pages in turn. With no turnKey any key or click turns to the
// next page and Esc closes the window; with one, that key alone turns and
// any other key or click closes it. The last page's key closes it too. The
// window gives back what it covered. Alt+X enters the exit sequence, as in
// every wait. Returns with the pointer shown and no button held, so that
// the menu bar or the game goes on as it was.
void showPages(Program& program, const PagedText& text, std::optional<kit::KeyWord> turnKey = std::nullopt);

// Page lines from the text table's lines (the first the heading), spoken as they read.
std::vector<Page> plainPages(const std::vector<std::vector<std::string>>& pages);

}  // namespace shell
