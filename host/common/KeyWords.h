// SPDX-License-Identifier: GPL-2.0-or-later
// From the keys of a PC keyboard, named by their set-1 scan codes, to the
// BIOS key words that the game reads from its keyboard buffer.
//
// A key either gives its key word when it goes down (Enter, Esc, the cursor
// block, function keys, Alt and Ctrl combinations) or leaves it to the text
// that follows (letters, digits, punctuation, umlauts), whose character is
// joined with the scan code of the key that typed it, as the BIOS does.
// The BIOS's Shift/Ctrl/Alt variants of the function and cursor keys are not
// produced (the game never asks for them). Each host maps its own key events
// to PcKey; the scenario script names keys straight by it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/Input.h"

namespace host {

// A key of the PC keyboard: its set-1 scan code, and whether the keyboard
// sends E0h before it (the grey cursor block, keypad Enter and "/", the
// right Ctrl and Alt). Scan code 0: a key the PC keyboard does not have.
struct PcKey {
    std::uint8_t scanCode = 0;
    bool extended = false;
    friend bool operator==(const PcKey&, const PcKey&) = default;
};

// The shift states that change what a key gives.
enum KeyModifier : unsigned { ShiftHeld = 1, CtrlHeld = 2, AltHeld = 4, NumLockOn = 8 };

// The scan code the BIOS puts into the key word of a key: the extended keys
// that type text (keypad "/") give E0h there.
std::uint8_t keyWordScanCode(PcKey key);

// The key word a key gives when it goes down, nullopt when it gives none
// there (it types text instead, or is Shift, Ctrl or Alt alone). modifiers
// is a set of KeyModifier bits.
std::optional<kit::KeyWord> keyWordForKeyDown(PcKey key, unsigned modifiers);

// Alt with a letter or digit: character 0 and the BIOS's Alt scan code.
std::optional<kit::KeyWord> altKeyWord(char letterOrDigit);

// The key words of typed text (UTF-8), joined with the scan code of the key
// that typed it; characters without a CP437 form are dropped.
std::vector<kit::KeyWord> keyWordsForText(std::string_view utf8, std::uint8_t scanCode);

// Joins the key-down and text events of a window into key words, in the
// order they arrive: the text of a key goes with that key's scan code, and
// the text of a key pressed with Alt or Ctrl is dropped, since that key gave
// its word at key-down. The modifiers are those of the key-down event, not of
// the moment its text is read.
class KeyEventJoiner {
public:
    std::optional<kit::KeyWord> keyDown(PcKey key, unsigned modifiers);
    std::vector<kit::KeyWord> text(std::string_view utf8);

private:
    std::uint8_t pendingScanCode_ = 0;
    bool textWanted_ = true;
};

// Where a typed CP437 character lies on the keyboard: the US positions, with
// the German umlauts and ß at their German positions. nullopt for
// characters no single key types.
std::optional<std::uint8_t> scanCodeForCharacter(unsigned char cp437);

}  // namespace host
