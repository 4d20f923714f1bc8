// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/DomKeys.h"

#include <array>

#include "pc/ScanCodes.h"

namespace host {
namespace {

// One row of the table below. The array's length is written out, so a new row needs the count
// raised with it, or the initialiser no longer compiles.
struct DomKey {
    // Views a string literal, which lives as long as the program, so the table can be constexpr
    // and copies no text.
    std::string_view code;
    // The second value tells apart keys that share a scan code: "Numpad7" and "Home" both carry
    // pc::scan::Home, but only "Home" adds true. A row for an E0h key that left it out would pass
    // for its keypad twin.
    PcKey key;
};

// Set-1 scan codes by the position a key has on the keyboard, whatever its
// layout prints on it; the E0h keys marked extended.
constexpr std::array<DomKey, 100> DomKeys{{
    {"Escape", {pc::scan::Escape}},
    {"Digit1", {pc::scan::Digit1}},
    {"Digit2", {pc::scan::Digit2}},
    {"Digit3", {pc::scan::Digit3}},
    {"Digit4", {pc::scan::Digit4}},
    {"Digit5", {pc::scan::Digit5}},
    {"Digit6", {pc::scan::Digit6}},
    {"Digit7", {pc::scan::Digit7}},
    {"Digit8", {pc::scan::Digit8}},
    {"Digit9", {pc::scan::Digit9}},
    {"Digit0", {pc::scan::Digit0}},
    {"Minus", {pc::scan::Minus}},
    {"Equal", {pc::scan::Equal}},
    {"Backspace", {pc::scan::Backspace}},
    {"Tab", {pc::scan::Tab}},
    {"KeyQ", {pc::scan::Q}},
    {"KeyW", {pc::scan::W}},
    {"KeyE", {pc::scan::E}},
    {"KeyR", {pc::scan::R}},
    {"KeyT", {pc::scan::T}},
    {"KeyY", {pc::scan::Y}},
    {"KeyU", {pc::scan::U}},
    {"KeyI", {pc::scan::I}},
    {"KeyO", {pc::scan::O}},
    {"KeyP", {pc::scan::P}},
    {"BracketLeft", {pc::scan::BracketLeft}},
    {"BracketRight", {pc::scan::BracketRight}},
    {"Enter", {pc::scan::Enter}},
    {"ControlLeft", {pc::scan::Ctrl}},
    {"KeyA", {pc::scan::A}},
    {"KeyS", {pc::scan::S}},
    {"KeyD", {pc::scan::D}},
    {"KeyF", {pc::scan::F}},
    {"KeyG", {pc::scan::G}},
    {"KeyH", {pc::scan::H}},
    {"KeyJ", {pc::scan::J}},
    {"KeyK", {pc::scan::K}},
    {"KeyL", {pc::scan::L}},
    {"Semicolon", {pc::scan::Semicolon}},
    {"Quote", {pc::scan::Quote}},
    {"Backquote", {pc::scan::Backquote}},
    {"ShiftLeft", {pc::scan::LeftShift}},
    {"Backslash", {pc::scan::Backslash}},
    {"KeyZ", {pc::scan::Z}},
    {"KeyX", {pc::scan::X}},
    {"KeyC", {pc::scan::C}},
    {"KeyV", {pc::scan::V}},
    {"KeyB", {pc::scan::B}},
    {"KeyN", {pc::scan::N}},
    {"KeyM", {pc::scan::M}},
    {"Comma", {pc::scan::Comma}},
    {"Period", {pc::scan::Period}},
    {"Slash", {pc::scan::Slash}},
    {"ShiftRight", {pc::scan::RightShift}},
    {"NumpadMultiply", {pc::scan::KeypadMultiply}},
    {"AltLeft", {pc::scan::Alt}},
    {"Space", {pc::scan::Space}},
    {"CapsLock", {pc::scan::CapsLock}},
    {"F1", {pc::scan::F1}},
    {"F2", {pc::scan::F2}},
    {"F3", {pc::scan::F3}},
    {"F4", {pc::scan::F4}},
    {"F5", {pc::scan::F5}},
    {"F6", {pc::scan::F6}},
    {"F7", {pc::scan::F7}},
    {"F8", {pc::scan::F8}},
    {"F9", {pc::scan::F9}},
    {"F10", {pc::scan::F10}},
    {"NumLock", {pc::scan::NumLock}},
    {"ScrollLock", {pc::scan::ScrollLock}},
    {"Numpad7", {pc::scan::Home}},
    {"Numpad8", {pc::scan::Up}},
    {"Numpad9", {pc::scan::PageUp}},
    {"NumpadSubtract", {pc::scan::KeypadMinus}},
    {"Numpad4", {pc::scan::Left}},
    {"Numpad5", {pc::scan::Keypad5}},
    {"Numpad6", {pc::scan::Right}},
    {"NumpadAdd", {pc::scan::KeypadPlus}},
    {"Numpad1", {pc::scan::End}},
    {"Numpad2", {pc::scan::Down}},
    {"Numpad3", {pc::scan::PageDown}},
    {"Numpad0", {pc::scan::Insert}},
    {"NumpadDecimal", {pc::scan::Delete}},
    {"IntlBackslash", {pc::scan::NonUsBackslash}},
    {"F11", {pc::scan::F11}},
    {"F12", {pc::scan::F12}},
    {"NumpadEnter", {pc::scan::Enter, true}},
    {"ControlRight", {pc::scan::Ctrl, true}},
    {"NumpadDivide", {pc::scan::Slash, true}},
    {"AltRight", {pc::scan::Alt, true}},
    {"Home", {pc::scan::Home, true}},
    {"ArrowUp", {pc::scan::Up, true}},
    {"PageUp", {pc::scan::PageUp, true}},
    {"ArrowLeft", {pc::scan::Left, true}},
    {"ArrowRight", {pc::scan::Right, true}},
    {"End", {pc::scan::End, true}},
    {"ArrowDown", {pc::scan::Down, true}},
    {"PageDown", {pc::scan::PageDown, true}},
    {"Insert", {pc::scan::Insert, true}},
    {"Delete", {pc::scan::Delete, true}},
}};

}  // namespace

// Looks the code up row by row and hands back a copy of the key. WebHost::pollInput calls this for
// each key-down event and passes the result straight to its KeyEventJoiner, unknown keys included,
// so the empty key has to remain a valid answer.
PcKey pcKeyFromDomCode(std::string_view code)
{
    // No code occurs twice in the table, so the order of the rows does not affect the result; a
    // duplicate added later would be hidden by the earlier row.
    for (const DomKey& key : DomKeys) {
        // The whole code must match, capitals included: "Enter" does not find "NumpadEnter", and
        // "keya" finds nothing.
        if (key.code == code) return key.key;
    }
    // Reached by codes without a row, such as "MetaLeft", and by an empty code. The braces
    // value-initialise the key, which gives the scan code 0 that the header promises.
    return {};
}

}  // namespace host
