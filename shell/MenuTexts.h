// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of the menu bar and of the choice lists, as the menu kit reads them.
#pragma once

#include <string>

namespace shell {

// The columns at which the choice lists open: the cursor lists beside the
// game menu, the yes/no list beside the program menu.
inline constexpr int SetupDialogColumn = 23;
inline constexpr int SoundsDialogColumn = 18;

struct MenuTexts {
    std::string bar;
    std::string yesNo;
    std::string cursorDisplay;
    std::string glowTime;
    std::string confirmKey;
};

}  // namespace shell
