// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/RulesWindow.h"

#include "shell/PagedWindow.h"
#include "shell/Program.h"

namespace shell {

// Shows the rules of the program's current text table as plain pages, with their title and
// prompts, through showPages.
void showRules(Program& program)
{
    const TextTable& texts = program.texts();
    showPages(program, {texts.rulesTitle, plainPages(texts.rulesPages), texts.rulesPrompt, texts.rulesLastPrompt});
}

}  // namespace shell
