// From the keys of a PC keyboard as SDL reports them to the BIOS key words
// that the game reads from its keyboard buffer.
//
// A key either gives its key word when it goes down (Enter, Esc, the cursor
// block, function keys, Alt and Ctrl combinations) or leaves it to the text
// that follows (letters, digits, punctuation, umlauts), whose character is
// joined with the scan code of the key that typed it, as the BIOS does.
// Set-1 scan codes throughout; the BIOS's Shift/Ctrl/Alt variants of the
// function and cursor keys are not produced (the game never asks for them).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "kit/Input.h"

namespace host {

// The set-1 scan code of a key, 0 for keys the PC keyboard does not have.
// The keys of the extended block that type text (keypad "/") give E0h, as
// the BIOS reports them.
std::uint8_t biosScanCode(SDL_Scancode key);

// The key word a key gives when it goes down, nullopt when it gives none
// there (it types text instead, or is Shift, Ctrl or Alt alone).
std::optional<kit::KeyWord> keyWordForKeyDown(SDL_Scancode key, std::uint16_t modifiers);

// Alt with a letter or digit: character 0 and the BIOS's Alt scan code.
std::optional<kit::KeyWord> altKeyWord(char letterOrDigit);

// The key words of typed text (UTF-8), joined with the scan code of the key
// that typed it; characters without a CP437 form are dropped.
std::vector<kit::KeyWord> keyWordsForText(std::string_view utf8, std::uint8_t scanCode);

// Joins the key-down and text events of the window into key words, in the
// order they arrive: the text of a key goes with that key's scan code, and
// the text of a key pressed with Alt or Ctrl is dropped, since that key gave
// its word at key-down. The modifiers are those of the key-down event, not of
// the moment its text is read.
class KeyEventJoiner {
public:
    std::optional<kit::KeyWord> keyDown(SDL_Scancode key, std::uint16_t modifiers);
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
