// SPDX-License-Identifier: GPL-2.0-or-later
// The PC keyboard's scan codes (set 1), the high byte of the BIOS key word,
// named after the key's place on the US keyboard. The grey keys that a
// 102-key keyboard added (cursor block, second Enter, Ctrl and Alt, keypad /)
// send the code of their older twin behind an E0h prefix.
#pragma once

#include <cstdint>

namespace pc::scan {

using ScanCode = std::uint8_t;

inline constexpr ScanCode Escape = 0x01;
// The digit row, 1 to 9 and then 0.
inline constexpr ScanCode Digit1 = 0x02, Digit2 = 0x03, Digit3 = 0x04, Digit4 = 0x05, Digit5 = 0x06, Digit6 = 0x07,
                          Digit7 = 0x08, Digit8 = 0x09, Digit9 = 0x0A, Digit0 = 0x0B;
inline constexpr ScanCode Minus = 0x0C, Equal = 0x0D, Backspace = 0x0E, Tab = 0x0F;
inline constexpr ScanCode Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16, I = 0x17, O = 0x18,
                          P = 0x19;
inline constexpr ScanCode BracketLeft = 0x1A, BracketRight = 0x1B, Enter = 0x1C, Ctrl = 0x1D;
inline constexpr ScanCode A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26;
inline constexpr ScanCode Semicolon = 0x27, Quote = 0x28, Backquote = 0x29, LeftShift = 0x2A, Backslash = 0x2B;
inline constexpr ScanCode Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32;
inline constexpr ScanCode Comma = 0x33, Period = 0x34, Slash = 0x35, RightShift = 0x36, KeypadMultiply = 0x37;
inline constexpr ScanCode Alt = 0x38, Space = 0x39, CapsLock = 0x3A;
inline constexpr ScanCode F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41, F8 = 0x42,
                          F9 = 0x43, F10 = 0x44;
inline constexpr ScanCode NumLock = 0x45, ScrollLock = 0x46;
// The keypad is also the cursor block: its keys carry the names of the grey
// keys that share their codes (keypad 7 is Home, 8 Up, and so on).
inline constexpr ScanCode Home = 0x47, Up = 0x48, PageUp = 0x49, KeypadMinus = 0x4A, Left = 0x4B, Keypad5 = 0x4C,
                          Right = 0x4D, KeypadPlus = 0x4E, End = 0x4F, Down = 0x50, PageDown = 0x51, Insert = 0x52,
                          Delete = 0x53;
// The extra key left of Z on non-US keyboards, and the two function keys
// that came after F10.
inline constexpr ScanCode NonUsBackslash = 0x56, F11 = 0x57, F12 = 0x58;

// With Alt the digit row gives codes of its own, from Alt+1 to Alt+0.
inline constexpr ScanCode AltDigit1 = 0x78, AltDigit0 = 0x81;

}  // namespace pc::scan
