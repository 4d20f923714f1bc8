// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl-window/SdlKeys.h"

#include <array>
#include <string_view>
#include <utility>

namespace host {
namespace {

// The keys that type text, in SDL's order from A and from "-": each lies
// where the US character it types lies.
constexpr std::string_view LettersAndDigits = "abcdefghijklmnopqrstuvwxyz1234567890";
constexpr std::string_view Punctuation = "-=[]\\\\;'`,./";  // the non-US "#" key shares the backslash key

// Every other key the PC keyboard has.
constexpr std::array<std::pair<SDL_Scancode, PcKey>, 53> OtherKeys{{
    {SDL_SCANCODE_RETURN, {0x1C}},
    {SDL_SCANCODE_ESCAPE, {0x01}},
    {SDL_SCANCODE_BACKSPACE, {0x0E}},
    {SDL_SCANCODE_TAB, {0x0F}},
    {SDL_SCANCODE_SPACE, {0x39}},
    {SDL_SCANCODE_NONUSBACKSLASH, {0x56}},
    {SDL_SCANCODE_CAPSLOCK, {0x3A}},
    {SDL_SCANCODE_F1, {0x3B}},
    {SDL_SCANCODE_F2, {0x3C}},
    {SDL_SCANCODE_F3, {0x3D}},
    {SDL_SCANCODE_F4, {0x3E}},
    {SDL_SCANCODE_F5, {0x3F}},
    {SDL_SCANCODE_F6, {0x40}},
    {SDL_SCANCODE_F7, {0x41}},
    {SDL_SCANCODE_F8, {0x42}},
    {SDL_SCANCODE_F9, {0x43}},
    {SDL_SCANCODE_F10, {0x44}},
    {SDL_SCANCODE_F11, {0x57}},
    {SDL_SCANCODE_F12, {0x58}},
    {SDL_SCANCODE_SCROLLLOCK, {0x46}},
    {SDL_SCANCODE_NUMLOCKCLEAR, {0x45}},
    {SDL_SCANCODE_INSERT, {0x52, true}},
    {SDL_SCANCODE_HOME, {0x47, true}},
    {SDL_SCANCODE_PAGEUP, {0x49, true}},
    {SDL_SCANCODE_DELETE, {0x53, true}},
    {SDL_SCANCODE_END, {0x4F, true}},
    {SDL_SCANCODE_PAGEDOWN, {0x51, true}},
    {SDL_SCANCODE_RIGHT, {0x4D, true}},
    {SDL_SCANCODE_LEFT, {0x4B, true}},
    {SDL_SCANCODE_DOWN, {0x50, true}},
    {SDL_SCANCODE_UP, {0x48, true}},
    {SDL_SCANCODE_KP_DIVIDE, {0x35, true}},
    {SDL_SCANCODE_KP_ENTER, {0x1C, true}},
    {SDL_SCANCODE_KP_MULTIPLY, {0x37}},
    {SDL_SCANCODE_KP_MINUS, {0x4A}},
    {SDL_SCANCODE_KP_PLUS, {0x4E}},
    {SDL_SCANCODE_KP_1, {0x4F}},
    {SDL_SCANCODE_KP_2, {0x50}},
    {SDL_SCANCODE_KP_3, {0x51}},
    {SDL_SCANCODE_KP_4, {0x4B}},
    {SDL_SCANCODE_KP_5, {0x4C}},
    {SDL_SCANCODE_KP_6, {0x4D}},
    {SDL_SCANCODE_KP_7, {0x47}},
    {SDL_SCANCODE_KP_8, {0x48}},
    {SDL_SCANCODE_KP_9, {0x49}},
    {SDL_SCANCODE_KP_0, {0x52}},
    {SDL_SCANCODE_KP_PERIOD, {0x53}},
    {SDL_SCANCODE_LCTRL, {0x1D}},
    {SDL_SCANCODE_RCTRL, {0x1D, true}},
    {SDL_SCANCODE_LSHIFT, {0x2A}},
    {SDL_SCANCODE_RSHIFT, {0x36}},
    {SDL_SCANCODE_LALT, {0x38}},
    {SDL_SCANCODE_RALT, {0x38, true}},
}};

PcKey keyTyping(std::string_view keys, int index)
{
    if (index < 0 || index >= static_cast<int>(keys.size())) return {};
    return {scanCodeForCharacter(static_cast<unsigned char>(keys[static_cast<std::size_t>(index)])).value_or(0)};
}

}  // namespace

PcKey pcKeyFromSdl(SDL_Scancode key)
{
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_0) return keyTyping(LettersAndDigits, key - SDL_SCANCODE_A);
    if (key >= SDL_SCANCODE_MINUS && key <= SDL_SCANCODE_SLASH) return keyTyping(Punctuation, key - SDL_SCANCODE_MINUS);
    for (const auto& [sdlKey, pcKey] : OtherKeys) {
        if (sdlKey == key) return pcKey;
    }
    return {};
}

unsigned keyModifiersFromSdl(std::uint16_t modifiers)
{
    return ((modifiers & KMOD_SHIFT) ? ShiftHeld : 0u) | ((modifiers & KMOD_CTRL) ? CtrlHeld : 0u) |
           ((modifiers & KMOD_ALT) ? AltHeld : 0u) | ((modifiers & KMOD_NUM) ? NumLockOn : 0u);
}

}  // namespace host
