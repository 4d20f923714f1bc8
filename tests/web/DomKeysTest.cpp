// SPDX-License-Identifier: GPL-2.0-or-later
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/common/KeyWords.h"
#include "host/web/DomKeys.h"

namespace host {
namespace {

TEST(DomKeys, KeysLieAtTheirPcKeyboardPositions)
{
    const std::pair<std::string_view, PcKey> cases[] = {
        {"KeyA", {0x1E}},          {"KeyM", {0x32}},
        {"KeyZ", {0x2C}},          {"KeyY", {0x15}},
        {"Digit1", {0x02}},        {"Digit0", {0x0B}},
        {"Minus", {0x0C}},         {"Backslash", {0x2B}},
        {"Backquote", {0x29}},     {"Slash", {0x35}},
        {"Space", {0x39}},         {"IntlBackslash", {0x56}},
        {"F11", {0x57}},           {"NumpadDivide", {0x35, true}},
        {"Numpad0", {0x52}},       {"Insert", {0x52, true}},
        {"ShiftRight", {0x36}},    {"NumpadEnter", {0x1C, true}},
        {"ArrowUp", {0x48, true}}, {"ContextMenu", {}},
        {"MetaLeft", {}},          {"", {}},
    };
    for (const auto& [code, pcKey] : cases) EXPECT_EQ(pcKeyFromDomCode(code), pcKey) << code;
}

// A key event of the page as the host takes it: the key-down word, then
// the words of the text the key typed.
std::vector<kit::KeyWord> pageKey(KeyEventJoiner& keys, std::string_view code, unsigned modifiers,
                                  std::string_view text)
{
    std::vector<kit::KeyWord> words;
    if (const auto word = keys.keyDown(pcKeyFromDomCode(code), modifiers)) words.push_back(*word);
    for (const kit::KeyWord word : keys.text(text)) words.push_back(word);
    return words;
}

TEST(DomKeys, PageKeysGiveTheBiosWordsOfAGermanKeyboard)
{
    KeyEventJoiner keys;
    using Words = std::vector<kit::KeyWord>;
    // The page sends each key once, with its text: layout letters keep their
    // positions, umlauts become CP437, and AltGr comes without Ctrl or Alt.
    EXPECT_EQ(pageKey(keys, "KeyZ", 0, "y"), Words{0x2C79});
    EXPECT_EQ(pageKey(keys, "Quote", 0, "ä"), Words{0x2884});
    EXPECT_EQ(pageKey(keys, "Semicolon", ShiftHeld, "Ö"), Words{0x2799});
    EXPECT_EQ(pageKey(keys, "Digit7", 0, "{"), Words{0x087B});
    EXPECT_EQ(pageKey(keys, "KeyX", AltHeld, "x"), Words{kit::AltX});
    EXPECT_EQ(pageKey(keys, "NumpadEnter", 0, ""), Words{kit::KeypadEnterKey});
    EXPECT_EQ(pageKey(keys, "Enter", 0, ""), Words{kit::EnterKey});
    EXPECT_EQ(pageKey(keys, "Escape", 0, ""), Words{kit::EscKey});
    EXPECT_EQ(pageKey(keys, "Numpad8", NumLockOn, "8"), Words{0x4838});
    EXPECT_EQ(pageKey(keys, "ShiftLeft", ShiftHeld, ""), Words{});
    // The grey cursor block and the keypad's without Num Lock, told apart.
    EXPECT_EQ(pageKey(keys, "ArrowUp", 0, ""), Words{0x48E0});
    EXPECT_EQ(pageKey(keys, "Numpad8", 0, ""), Words{0x4800});
}

}  // namespace
}  // namespace host
