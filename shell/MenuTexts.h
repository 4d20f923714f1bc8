// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of the menu bar and of the choice lists, as the menu kit reads them.
#pragma once

#include <string>

namespace shell {

struct MenuTexts {
    std::string bar;
    std::string yesNo;
    std::string cursorDisplay;
    std::string glowTime;
    std::string confirmKey;
};

}  // namespace shell
