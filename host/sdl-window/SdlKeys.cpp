// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl-window/SdlKeys.h"

#include <array>
#include <string_view>
#include <utility>

#include "pc/ScanCodes.h"

namespace host {
namespace {

// The keys that type text, in SDL's order from A and from "-": each lies
// where the US character it types lies.
constexpr std::string_view LettersAndDigits = "abcdefghijklmnopqrstuvwxyz1234567890";
// The position in this string is the scancode's offset from SDL_SCANCODE_MINUS, twelve in all up
// to SDL_SCANCODE_SLASH. Dropping one of the two backslashes would shift every key from the
// semicolon on.
constexpr std::string_view Punctuation = "-=[]\\\\;'`,./";  // the non-US "#" key shares the backslash key

// Every other key the PC keyboard has.
constexpr std::array<std::pair<SDL_Scancode, PcKey>, 53> OtherKeys{{
    {SDL_SCANCODE_RETURN, {pc::scan::Enter}},
    {SDL_SCANCODE_ESCAPE, {pc::scan::Escape}},
    {SDL_SCANCODE_BACKSPACE, {pc::scan::Backspace}},
    {SDL_SCANCODE_TAB, {pc::scan::Tab}},
    {SDL_SCANCODE_SPACE, {pc::scan::Space}},
    {SDL_SCANCODE_NONUSBACKSLASH, {pc::scan::NonUsBackslash}},
    {SDL_SCANCODE_CAPSLOCK, {pc::scan::CapsLock}},
    {SDL_SCANCODE_F1, {pc::scan::F1}},
    {SDL_SCANCODE_F2, {pc::scan::F2}},
    {SDL_SCANCODE_F3, {pc::scan::F3}},
    {SDL_SCANCODE_F4, {pc::scan::F4}},
    {SDL_SCANCODE_F5, {pc::scan::F5}},
    {SDL_SCANCODE_F6, {pc::scan::F6}},
    {SDL_SCANCODE_F7, {pc::scan::F7}},
    {SDL_SCANCODE_F8, {pc::scan::F8}},
    {SDL_SCANCODE_F9, {pc::scan::F9}},
    {SDL_SCANCODE_F10, {pc::scan::F10}},
    {SDL_SCANCODE_F11, {pc::scan::F11}},
    {SDL_SCANCODE_F12, {pc::scan::F12}},
    {SDL_SCANCODE_SCROLLLOCK, {pc::scan::ScrollLock}},
    {SDL_SCANCODE_NUMLOCKCLEAR, {pc::scan::NumLock}},
    {SDL_SCANCODE_INSERT, {pc::scan::Insert, true}},
    {SDL_SCANCODE_HOME, {pc::scan::Home, true}},
    {SDL_SCANCODE_PAGEUP, {pc::scan::PageUp, true}},
    {SDL_SCANCODE_DELETE, {pc::scan::Delete, true}},
    {SDL_SCANCODE_END, {pc::scan::End, true}},
    {SDL_SCANCODE_PAGEDOWN, {pc::scan::PageDown, true}},
    {SDL_SCANCODE_RIGHT, {pc::scan::Right, true}},
    {SDL_SCANCODE_LEFT, {pc::scan::Left, true}},
    {SDL_SCANCODE_DOWN, {pc::scan::Down, true}},
    {SDL_SCANCODE_UP, {pc::scan::Up, true}},
    {SDL_SCANCODE_KP_DIVIDE, {pc::scan::Slash, true}},
    {SDL_SCANCODE_KP_ENTER, {pc::scan::Enter, true}},
    {SDL_SCANCODE_KP_MULTIPLY, {pc::scan::KeypadMultiply}},
    {SDL_SCANCODE_KP_MINUS, {pc::scan::KeypadMinus}},
    {SDL_SCANCODE_KP_PLUS, {pc::scan::KeypadPlus}},
    {SDL_SCANCODE_KP_1, {pc::scan::End}},
    {SDL_SCANCODE_KP_2, {pc::scan::Down}},
    {SDL_SCANCODE_KP_3, {pc::scan::PageDown}},
    {SDL_SCANCODE_KP_4, {pc::scan::Left}},
    {SDL_SCANCODE_KP_5, {pc::scan::Keypad5}},
    {SDL_SCANCODE_KP_6, {pc::scan::Right}},
    {SDL_SCANCODE_KP_7, {pc::scan::Home}},
    {SDL_SCANCODE_KP_8, {pc::scan::Up}},
    {SDL_SCANCODE_KP_9, {pc::scan::PageUp}},
    {SDL_SCANCODE_KP_0, {pc::scan::Insert}},
    {SDL_SCANCODE_KP_PERIOD, {pc::scan::Delete}},
    {SDL_SCANCODE_LCTRL, {pc::scan::Ctrl}},
    {SDL_SCANCODE_RCTRL, {pc::scan::Ctrl, true}},
    {SDL_SCANCODE_LSHIFT, {pc::scan::LeftShift}},
    {SDL_SCANCODE_RSHIFT, {pc::scan::RightShift}},
    {SDL_SCANCODE_LALT, {pc::scan::Alt}},
    {SDL_SCANCODE_RALT, {pc::scan::Alt, true}},
}};

// Finds the key by way of the character it types: the index picks a character from one of the
// strings above, and scanCodeForCharacter gives its scan code, or 0 stands in when it has none.
PcKey keyTyping(std::string_view keys, int index)
{
    // The subscript of a string_view is not checked, so an index outside the string ends here as
    // the empty key.
    if (index < 0 || index >= static_cast<int>(keys.size())) return {};
    return {scanCodeForCharacter(static_cast<unsigned char>(keys[static_cast<std::size_t>(index)])).value_or(0)};
}

}  // namespace

// Keys that type text are found by subtraction, the others by a search of OtherKeys.
// SDL_SCANCODE_C is 2 past A and picks 'c'; SDL_SCANCODE_SEMICOLON is 6 past MINUS and picks ';'.
PcKey pcKeyFromSdl(SDL_Scancode key)
{
    // SDL numbers the digits 1 to 9 and then 0 straight after Z, so SDL_SCANCODE_0 closes this
    // range at offset 35.
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_0) return keyTyping(LettersAndDigits, key - SDL_SCANCODE_A);
    if (key >= SDL_SCANCODE_MINUS && key <= SDL_SCANCODE_SLASH) return keyTyping(Punctuation, key - SDL_SCANCODE_MINUS);
    // Return, Escape, Backspace, Tab and Space lie between the two ranges above and so are found
    // here. Keypad 7 and Home give the same scan code and differ only in the second value, which
    // is true for Home.
    for (const auto& [sdlKey, pcKey] : OtherKeys) {
        if (sdlKey == key) return pcKey;
    }
    return {};
}

// The KMOD masks for Shift, Ctrl and Alt each cover the left and the right key, so either one sets
// the bit. NumLockOn follows the lock's state, not a key being held; Caps Lock is not passed on.
unsigned keyModifiersFromSdl(std::uint16_t modifiers)
{
    return ((modifiers & KMOD_SHIFT) ? ShiftHeld : 0u) | ((modifiers & KMOD_CTRL) ? CtrlHeld : 0u) |
           ((modifiers & KMOD_ALT) ? AltHeld : 0u) | ((modifiers & KMOD_NUM) ? NumLockOn : 0u);
}

}  // namespace host
