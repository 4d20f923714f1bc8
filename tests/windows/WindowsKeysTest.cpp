// SPDX-License-Identifier: GPL-2.0-or-later
// Key messages as PC keys: the scan code and the E0h flag from lParam.
#include <gtest/gtest.h>

#include "host/windows/WindowsKeys.h"

namespace host::win32 {
namespace {

LPARAM keyDown(unsigned scanCode, bool extended)
{
    return static_cast<LPARAM>(1 | scanCode << 16 | (extended ? 1u << 24 : 0u));
}

TEST(WindowsKeysTest, ScanCodeAndExtendedFlagAsThePcKeyboardSendsThem)
{
    const struct {
        LPARAM lParam;
        PcKey key;
    } cases[] = {
        {keyDown(0x04, false), {0x04, false}},                    // "3" on any layout
        {keyDown(0x48, true), {0x48, true}},                      // the grey Up key
        {keyDown(0x48, false), {0x48, false}},                    // keypad 8
        {keyDown(0x1C, true), {0x1C, true}},                      // keypad Enter
        {keyDown(0x38, true), {0x38, true}},                      // right Alt (AltGr)
        {keyDown(0x2D, false) | LPARAM(1) << 29, {0x2D, false}},  // Alt+X: the Alt bit is no part of the key
        {keyDown(0x45, true), {0x45, false}},                     // Num Lock, marked extended by Windows
        {keyDown(0x45, false), {0x45, true}},                     // Pause
    };
    for (const auto& c : cases) EXPECT_EQ(pcKeyFromMessage(c.lParam), c.key) << std::hex << c.lParam;
}

}  // namespace
}  // namespace host::win32
