// SPDX-License-Identifier: GPL-2.0-or-later
// The page's key events as keys of the PC keyboard (host/common/KeyWords.h does the rest).
#pragma once

#include <string_view>

#include "host/common/KeyWords.h"

namespace host {

// The PC keyboard's key at the position a KeyboardEvent's code names
// ("KeyA", "ArrowUp", "NumpadEnter"); scan code 0 for keys it does not have.
PcKey pcKeyFromDomCode(std::string_view code);

}  // namespace host
