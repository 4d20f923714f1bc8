// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/PagedWindow.h"

#include <string>

#include "kit/Sentence.h"
#include "kit/Text.h"
#include "shell/Program.h"

namespace shell {

namespace {

// The copyright screen's double frame, with its title on the frame.
constexpr int PagedWindowType = 6;
constexpr int HeadingColour = 1;
constexpr int TextColour = 0;
constexpr int PromptColour = 1;
constexpr char EscapeCharacter = '\x1b';

// Pages count from 0 inside and from 1 on the frame: page 0 of 3 ends in "1/3". The outer blanks
// part the title from the frame's line.
std::string pageTitle(const PagedText& text, std::size_t page)
{
    return " " + text.title + "  " + std::to_string(page + 1) + "/" + std::to_string(text.pages.size()) + " ";
}

std::string spokenPage(const Page& page)
{
    // A spoken text of the page's own wins; otherwise its lines are joined by single blanks, and
    // empty lines leave no double blank.
    if (!page.spoken.empty()) return page.spoken;
    std::string sentence;
    for (const std::string& line : page.lines) {
        if (line.empty()) continue;
        if (!sentence.empty()) sentence += ' ';
        sentence += line;
    }
    return sentence;
}

void drawPage(Program& program, const PagedText& text, std::size_t page, const std::string& prompt)
{
    kit::Kit& kit = program.kit;
    kit.windows().open(PagedWindowTop, PagedWindowLeft, PagedWindowLines, PagedWindowWidth, PagedWindowType,
                       pageTitle(text, page));
    const int left = PagedWindowLeft + 2;
    int row = PagedWindowTop + 2;
    // A page's first line is its heading.
    for (const std::string& line : text.pages[page].lines) {
        kit::drawText(kit.screen(), row, left, row == PagedWindowTop + 2 ? HeadingColour : TextColour, line);
        ++row;
    }
    for (const ColouredText& run : text.pages[page].coloured)
        kit::drawText(kit.screen(), PagedWindowTop + 2 + static_cast<int>(run.line), left + run.column, run.colour,
                      run.text);
    // Centres the prompt in the window's 64 cells, one byte counting as one cell: 20 characters
    // start at column 8 + 1 + (64 - 20) / 2 = 31.
    const int promptColumn = PagedWindowLeft + 1 + (PagedWindowWidth - static_cast<int>(prompt.size())) / 2;
    kit::drawText(kit.screen(), PagedWindowTop + PagedWindowLines, promptColumn, PromptColour, prompt);
    // The title is trimmed because its outer blanks serve the frame alone.
    kit.page().announce(kit::fillIn(program.texts().spokenRulesPage,
                                    {kit::trimmed(pageTitle(text, page)), spokenPage(text.pages[page]), prompt}));
}

// A key or a press that starts now; true when it turns the page.
bool waitToTurn(kit::Kit& kit, std::optional<kit::KeyWord> turnKey)
{
    kit.keyboard().flushKeys();
    // Reading the count here uses up earlier presses, so the click that turned the last page does
    // not turn this one as well.
    kit.mouse().presses();
    kit.mouse().pointerOn();
    for (;;) {
        const std::string key = kit.keyboard().readKey();
        if (!key.empty()) {
            // Tested before the turn key, and leaves by an exception, so Alt+X is not taken for a
            // key that turns or closes.
            if (kit.keyboard().lastKey() == kit::AltX) enterExitSequence();
            // With a turn key, that key alone gives true; without one, everything but Esc does.
            return turnKey ? kit.keyboard().lastKey() == *turnKey : key != std::string(1, EscapeCharacter);
        }
        if (kit.mouse().read(1) != 0 && kit.mouse().presses() > 0) return !turnKey;
    }
}

}  // namespace

void showPages(Program& program, const PagedText& text, std::optional<kit::KeyWord> turnKey)
{
    kit::Kit& kit = program.kit;
    // Each page opens a window of its own and closes it before the next one opens, so there is
    // never more than one to close. Without pages nothing is drawn.
    for (std::size_t page = 0; page < text.pages.size(); ++page) {
        const bool last = page + 1 == text.pages.size();
        kit.mouse().pointerOff();
        drawPage(program, text, page, last ? text.lastPrompt : text.prompt);
        const bool turned = waitToTurn(kit, turnKey);
        kit.mouse().pointerOff();
        kit.windows().close(1);
        if (!turned) break;
    }
    kit.mouse().pointerOn();
    // The click that closed the window is not the game's or the menu's.
    while (kit.mouse().read(1) != 0) kit.timer().pause(0.05);
}

std::vector<Page> plainPages(const std::vector<std::vector<std::string>>& pages)
{
    std::vector<Page> plain;
    for (const auto& lines : pages) plain.push_back({lines, "", {}});
    // The empty spoken text makes spokenPage fall back on the lines.
    return plain;
}

}  // namespace shell
