// SPDX-License-Identifier: GPL-2.0-or-later
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "host/common/KeyWords.h"
#include "host/sdl-window/SdlHost.h"
#include "host/sdl-window/SdlKeys.h"

namespace host {
namespace {

// A key of the window going down, as SDL reports it.
std::optional<kit::KeyWord> keyDown(KeyEventJoiner& keys, SDL_Scancode key, std::uint16_t modifiers)
{
    // The SDL key and modifier state are turned into the host's own types first, so the joiner
    // never sees an SDL value. The joiner is passed by reference because it remembers the key for
    // the text that may follow.
    return keys.keyDown(pcKeyFromSdl(key), keyModifiersFromSdl(modifiers));
}

// One row of the key-down table. The name is printed when the row fails, so it should tell rows
// with the same key apart.
struct KeyDownCase {
    const char* name;
    SDL_Scancode key;
    std::uint16_t modifiers;
    // Empty when the key gives no word as it goes down, either because its text will come
    // separately or because it is a modifier.
    std::optional<kit::KeyWord> expected;
};

// Calls the translation directly, without a joiner, so no row depends on the one before it.
TEST(KeyTranslation, KeysGiveTheirBiosWordsWhenTheyGoDown)
{
    // A word holds the scan code in its high byte and the character in its low byte: Enter is 1Ch
    // with 0Dh. Grey keys carry E0h as their character and keypad keys 00h, so grey Up is 0x48E0
    // but keypad 8 is 0x4800. Ctrl with a letter gives the letter's number in the alphabet: Ctrl+Z
    // is 2Ch with 1Ah, 26.
    const KeyDownCase cases[] = {
        {"Enter", SDL_SCANCODE_RETURN, 0, 0x1C0D},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NUM, 0xE00D},
        {"Esc", SDL_SCANCODE_ESCAPE, 0, 0x011B},
        {"Backspace", SDL_SCANCODE_BACKSPACE, 0, 0x0E08},
        {"Tab", SDL_SCANCODE_TAB, 0, 0x0F09},
        {"Shift+Tab", SDL_SCANCODE_TAB, KMOD_LSHIFT, 0x0F00},
        {"grey Up", SDL_SCANCODE_UP, 0, 0x48E0},
        {"grey Left", SDL_SCANCODE_LEFT, 0, 0x4BE0},
        {"grey Right", SDL_SCANCODE_RIGHT, 0, 0x4DE0},
        {"grey Down", SDL_SCANCODE_DOWN, KMOD_NUM, 0x50E0},
        {"grey Home", SDL_SCANCODE_HOME, 0, 0x47E0},
        {"grey End", SDL_SCANCODE_END, 0, 0x4FE0},
        {"grey PgUp", SDL_SCANCODE_PAGEUP, 0, 0x49E0},
        {"grey PgDn", SDL_SCANCODE_PAGEDOWN, 0, 0x51E0},
        {"grey Ins", SDL_SCANCODE_INSERT, 0, 0x52E0},
        {"grey Del", SDL_SCANCODE_DELETE, 0, 0x53E0},
        {"F1", SDL_SCANCODE_F1, 0, 0x3B00},
        {"F10", SDL_SCANCODE_F10, 0, 0x4400},
        {"keypad 8 without NumLock", SDL_SCANCODE_KP_8, 0, 0x4800},
        {"keypad 1 without NumLock", SDL_SCANCODE_KP_1, 0, 0x4F00},
        {"keypad . without NumLock", SDL_SCANCODE_KP_PERIOD, 0, 0x5300},
        {"keypad 5 without NumLock", SDL_SCANCODE_KP_5, 0, std::nullopt},
        {"keypad 8 with NumLock types text", SDL_SCANCODE_KP_8, KMOD_NUM, std::nullopt},
        {"Alt+X", SDL_SCANCODE_X, KMOD_LALT, 0x2D00},
        {"right Alt+Q", SDL_SCANCODE_Q, KMOD_RALT, 0x1000},
        {"Alt+1", SDL_SCANCODE_1, KMOD_LALT, 0x7800},
        {"Alt+0", SDL_SCANCODE_0, KMOD_LALT, 0x8100},
        {"Ctrl+A", SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01},
        {"Ctrl+Z", SDL_SCANCODE_Z, KMOD_RCTRL, 0x2C1A},
        {"a letter types text", SDL_SCANCODE_A, 0, std::nullopt},
        {"a digit types text", SDL_SCANCODE_3, KMOD_LSHIFT, std::nullopt},
        {"space types text", SDL_SCANCODE_SPACE, 0, std::nullopt},
        {"Shift alone", SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
        {"Ctrl alone", SDL_SCANCODE_RCTRL, KMOD_RCTRL, std::nullopt},
        {"Alt alone", SDL_SCANCODE_LALT, KMOD_LALT, std::nullopt},
    };
    for (const KeyDownCase& c : cases) {
        EXPECT_EQ(keyWordForKeyDown(pcKeyFromSdl(c.key), keyModifiersFromSdl(c.modifiers)), c.expected) << c.name;
    }
}

TEST(KeyTranslation, WindowKeysLieAtTheirPcKeyboardPositions)
{
    // The second member tells apart keys that share a scan code: keypad 0 and Insert both lie at
    // 52h, and only Insert sets it. A key without a position, such as the application key, gives
    // the empty PcKey.
    const std::pair<SDL_Scancode, PcKey> cases[] = {
        {SDL_SCANCODE_A, {0x1E}},         {SDL_SCANCODE_M, {0x32}},
        {SDL_SCANCODE_Z, {0x2C}},         {SDL_SCANCODE_1, {0x02}},
        {SDL_SCANCODE_0, {0x0B}},         {SDL_SCANCODE_MINUS, {0x0C}},
        {SDL_SCANCODE_BACKSLASH, {0x2B}}, {SDL_SCANCODE_NONUSHASH, {0x2B}},
        {SDL_SCANCODE_GRAVE, {0x29}},     {SDL_SCANCODE_SLASH, {0x35}},
        {SDL_SCANCODE_SPACE, {0x39}},     {SDL_SCANCODE_NONUSBACKSLASH, {0x56}},
        {SDL_SCANCODE_F11, {0x57}},       {SDL_SCANCODE_KP_DIVIDE, {0x35, true}},
        {SDL_SCANCODE_KP_0, {0x52}},      {SDL_SCANCODE_INSERT, {0x52, true}},
        {SDL_SCANCODE_RSHIFT, {0x36}},    {SDL_SCANCODE_APPLICATION, {}},
    };
    for (const auto& [sdlKey, pcKey] : cases) {
        EXPECT_EQ(pcKeyFromSdl(sdlKey), pcKey) << SDL_GetScancodeName(sdlKey);
    }
    // The keypad's "/" types its text with E0h for a scan code, as the BIOS gives it.
    EXPECT_EQ(keyWordScanCode(pcKeyFromSdl(SDL_SCANCODE_KP_DIVIDE)), 0xE0);
    // Up also has an E0h in its word, but as the character, so its scan code stays 48h.
    EXPECT_EQ(keyWordScanCode(pcKeyFromSdl(SDL_SCANCODE_UP)), 0x48);
}

// Gives the text together with the scan code of the key that went down. The text is UTF-8, while
// the low byte of each expected word is a CP437 character, so "ä" becomes 84h.
TEST(KeyTranslation, TypedTextTakesTheScanCodeOfItsKey)
{
    struct TextCase {
        const char* text;
        std::uint8_t scanCode;
        std::vector<kit::KeyWord> expected;
    };
    // The scan code passed in belongs to the first character only. In "é€x" the é takes 12h, while
    // the x gets 2Dh from the character table. A scan code of 0 sends the first character to that
    // table too.
    const TextCase cases[] = {
        {"a", 0x1E, {0x1E61}},           {"A", 0x1E, {0x1E41}},
        {"3", 0x04, {0x0433}},           {" ", 0x39, {0x3920}},
        {"8", 0x48, {0x4838}},  // keypad 8 with NumLock
        {"/", 0xE0, {0xE02F}},  // keypad /
        {"z", 0x15, {0x157A}},  // German layout: z on the key at 15h
        {"ä", 0x28, {0x2884}},           {"Ö", 0x27, {0x2799}},
        {"ß", 0x0C, {0x0CE1}},           {"ü", 0, {0x1A81}},  // no key went down: the table places it
        {"é€x", 0x12, {0x1282, 0x2D78}},                      // € has no CP437 form and is dropped
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(keyWordsForText(c.text, c.scanCode), c.expected) << c.text;
    }
}

TEST(KeyTranslation, CharactersLieAtTheirKeyboardPositions)
{
    // The table follows the US layout for ASCII, so z lies at 2Ch and y at 15h, and the German
    // letters at their German keys. Both cases of a letter, and both characters of a key such as 1
    // and !, share one scan code. Characters that no key carries give nothing.
    const std::pair<unsigned char, std::optional<std::uint8_t>> cases[] = {
        {'1', 0x02},  {'!', 0x02},  {'0', 0x0B},  {'q', 0x10},          {'P', 0x19},
        {'a', 0x1E},  {'l', 0x26},  {'z', 0x2C},  {'M', 0x32},          {'y', 0x15},
        {'?', 0x35},  {' ', 0x39},  {0x84, 0x28}, {0x8E, 0x28},         {0x94, 0x27},
        {0x81, 0x1A}, {0x9A, 0x1A}, {0xE1, 0x0C}, {0x01, std::nullopt}, {0xDB, std::nullopt},
    };
    for (const auto& [character, scanCode] : cases) {
        // Widened to int so that a failure prints the character's number instead of a raw byte.
        EXPECT_EQ(scanCodeForCharacter(character), scanCode) << int{character};
    }
}

// Letter case makes no difference, and a character without an Alt word gives an empty result, not
// a word of 0.
TEST(KeyTranslation, AltWordsForLettersAndDigitsOnly)
{
    EXPECT_EQ(altKeyWord('x'), kit::AltX);
    EXPECT_EQ(altKeyWord('X'), kit::AltX);
    EXPECT_EQ(altKeyWord('s'), 0x1F00);
    EXPECT_EQ(altKeyWord('9'), 0x8000);
    EXPECT_EQ(altKeyWord('-'), std::nullopt);
    EXPECT_EQ(altKeyWord(' '), std::nullopt);
}

TEST(KeyEventJoiner, TextGoesWithItsKeyUnlessAltOrCtrlWasHeld)
{
    // One joiner serves the whole test, so the order of the steps matters: each text is judged by
    // the key that went down before it.
    KeyEventJoiner keys;
    // Alt+X: the word comes at key-down and the "x" that follows, read after
    // Alt has already gone up again, is no key of its own.
    EXPECT_EQ(keyDown(keys, SDL_SCANCODE_LALT, KMOD_LALT), std::nullopt);
    EXPECT_EQ(keyDown(keys, SDL_SCANCODE_X, KMOD_LALT), kit::AltX);
    EXPECT_TRUE(keys.text("x").empty());
    // Ctrl behaves like Alt here: the word comes at key-down, and the "c" after it must not give a
    // second one.
    EXPECT_EQ(keyDown(keys, SDL_SCANCODE_C, KMOD_LCTRL), 0x2E03);
    EXPECT_TRUE(keys.text("c").empty());

    // With NumLock the key-down gives no word but leaves 48h behind, which the text then takes.
    // From the character table the 8 would have had the scan code of the digit row.
    EXPECT_EQ(keyDown(keys, SDL_SCANCODE_KP_8, KMOD_NUM), std::nullopt);
    EXPECT_EQ(keys.text("8"), std::vector<kit::KeyWord>{0x4838});
    EXPECT_EQ(keyDown(keys, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), std::nullopt);
    // The scan code comes from this key, 28h, and not from the Shift that went down before it.
    EXPECT_EQ(keyDown(keys, SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT), std::nullopt);
    EXPECT_EQ(keys.text("Ä"), std::vector<kit::KeyWord>{0x288E});
    // The Ä has used up the 28h of its key, so this ö is placed by the character table at 27h. A
    // scan code that was kept would give 0x2894.
    EXPECT_EQ(keys.text("ö"), std::vector<kit::KeyWord>{0x2794}) << "text with no key of its own";
    EXPECT_EQ(keyDown(keys, SDL_SCANCODE_RETURN, 0), kit::EnterKey);
    // The 3 gets 04h from the table. Had Enter's 1Ch been kept, the word would be 0x1C33.
    EXPECT_EQ(keys.text("3"), std::vector<kit::KeyWord>{0x0433}) << "Enter left no scan code behind";
}

}  // namespace
}  // namespace host
