// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/RulesWindow.h"

#include <string>

#include "kit/Sentence.h"
#include "kit/Text.h"
#include "shell/Program.h"

namespace shell {

namespace {

// The copyright screen's double frame, with its title on the frame.
constexpr int RulesWindowType = 6;
constexpr int HeadingColour = 1;
constexpr int TextColour = 0;
constexpr int PromptColour = 1;
constexpr char EscapeCharacter = '\x1b';

std::string pageTitle(const TextTable& texts, std::size_t page)
{
    return " " + texts.rulesTitle + "  " + std::to_string(page + 1) + "/" + std::to_string(texts.rulesPages.size()) +
           " ";
}

void drawPage(kit::Kit& kit, const TextTable& texts, std::size_t page)
{
    kit.windows().open(RulesWindowTop, RulesWindowLeft, RulesWindowLines, RulesWindowWidth, RulesWindowType,
                       pageTitle(texts, page));
    const int left = RulesWindowLeft + 2;
    int row = RulesWindowTop + 2;
    // A page's first line is its heading.
    for (const std::string& line : texts.rulesPages[page]) {
        kit::drawText(kit.screen(), row, left, row == RulesWindowTop + 2 ? HeadingColour : TextColour, line);
        ++row;
    }
    const bool last = page + 1 == texts.rulesPages.size();
    const std::string& prompt = last ? texts.rulesLastPrompt : texts.rulesPrompt;
    const int promptColumn = RulesWindowLeft + 1 + (RulesWindowWidth - static_cast<int>(prompt.size())) / 2;
    kit::drawText(kit.screen(), RulesWindowTop + RulesWindowLines, promptColumn, PromptColour, prompt);
    std::string lines;
    for (const std::string& line : texts.rulesPages[page]) {
        if (line.empty()) continue;
        if (!lines.empty()) lines += ' ';
        lines += line;
    }
    kit.page().announce(kit::fillIn(texts.spokenRulesPage, {kit::trimmed(pageTitle(texts, page)), lines, prompt}));
}

// A key or a press that starts now; true for Esc.
bool waitToTurn(kit::Kit& kit)
{
    kit.keyboard().flushKeys();
    kit.mouse().presses();
    kit.mouse().pointerOn();
    for (;;) {
        const std::string key = kit.keyboard().readKey();
        if (!key.empty()) {
            if (kit.keyboard().lastKey() == kit::AltX) enterExitSequence();
            return key == std::string(1, EscapeCharacter);
        }
        if (kit.mouse().read(1) != 0 && kit.mouse().presses() > 0) return false;
    }
}

}  // namespace

void showRules(Program& program)
{
    kit::Kit& kit = program.kit;
    const TextTable& texts = program.texts();
    for (std::size_t page = 0; page < texts.rulesPages.size(); ++page) {
        kit.mouse().pointerOff();
        drawPage(kit, texts, page);
        const bool closed = waitToTurn(kit);
        kit.mouse().pointerOff();
        kit.windows().close(1);
        if (closed) break;
    }
    kit.mouse().pointerOn();
    // The click that closed the window is not the game's or the menu's.
    while (kit.mouse().read(1) != 0) kit.timer().pause(0.05);
}

}  // namespace shell
