// SPDX-License-Identifier: GPL-2.0-or-later
// Windows' key messages as keys of the PC keyboard: WM_KEYDOWN and
// WM_SYSKEYDOWN carry the key's set-1 scan code and the E0h flag, so the
// layout the player types on (German, US) changes only the text.
#pragma once

#include <windows.h>

#include "host/common/KeyWords.h"

namespace host::win32 {

// The key of a WM_KEYDOWN or WM_SYSKEYDOWN message, from its lParam.
PcKey pcKeyFromMessage(LPARAM lParam);

// The shift states as KeyModifier bits, as the keyboard stands now. AltGr,
// which Windows reports as left Ctrl with right Alt, types text and counts
// as neither.
unsigned keyModifiersNow();

}  // namespace host::win32
