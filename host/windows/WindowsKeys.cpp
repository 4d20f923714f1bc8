// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/windows/WindowsKeys.h"

namespace host::win32 {
namespace {

constexpr std::uint8_t NumLockOrPause = 0x45;

bool held(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

}  // namespace

PcKey pcKeyFromMessage(LPARAM lParam)
{
    PcKey key{static_cast<std::uint8_t>((lParam >> 16) & 0xFF), ((lParam >> 24) & 1) != 0};
    // Windows marks Num Lock as extended and Pause (E1h 1Dh 45h on the wire)
    // as not: on the PC keyboard it is the other way round.
    if (key.scanCode == NumLockOrPause) key.extended = !key.extended;
    return key;
}

unsigned keyModifiersNow()
{
    const bool altGr = held(VK_RMENU) && held(VK_LCONTROL);
    unsigned modifiers = held(VK_SHIFT) ? ShiftHeld : 0u;
    if (held(VK_CONTROL) && !altGr) modifiers |= CtrlHeld;
    if (held(VK_MENU) && !(altGr && !held(VK_LMENU))) modifiers |= AltHeld;
    if (GetKeyState(VK_NUMLOCK) & 1) modifiers |= NumLockOn;
    return modifiers;
}

}  // namespace host::win32
