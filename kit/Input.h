// SPDX-License-Identifier: GPL-2.0-or-later
// The BIOS keyboard buffer and the mouse driver's state, filled by the host.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "pc/ScanCodes.h"

namespace kit {

// A key word as the BIOS keeps it: scan code * 256 + character code.
using KeyWord = std::uint16_t;

inline constexpr KeyWord AltX = pc::scan::X << 8;
inline constexpr KeyWord F1 = pc::scan::F1 << 8;
inline constexpr KeyWord F2 = pc::scan::F2 << 8;
inline constexpr KeyWord F3 = pc::scan::F3 << 8;
inline constexpr KeyWord EnterKey = pc::scan::Enter << 8 | '\r';
// The second Enter key gives its E0h prefix in place of the scan code.
inline constexpr KeyWord KeypadEnterKey = 0xE000 | '\r';
inline constexpr KeyWord EscKey = pc::scan::Escape << 8 | 0x1B;
inline constexpr KeyWord SpaceKey = pc::scan::Space << 8 | ' ';

// The BIOS ring buffer: 16 slots of which 15 hold keys; a key typed into a
// full buffer is dropped (the original beeped).
class KeyboardBuffer {
public:
    static constexpr int Capacity = 15;

    bool push(KeyWord key);  // false when the buffer was full
    std::optional<KeyWord> pop();
    // The key that pop() would give, left in the buffer.
    std::optional<KeyWord> peek() const;
    bool contains(KeyWord key) const;
    void clear();
    bool empty() const { return head_ == tail_; }
    int size() const;

private:
    std::array<KeyWord, Capacity + 1> ring_{};
    int head_ = 0;
    int tail_ = 0;
};

enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// The buttons as the mouse driver reports them, at a moment of the game's
// clock. A press and its release can reach the program together (a touchpad
// tap, a remote desktop, a synthetic click), where a finger holds the button
// for about a tenth of a second. So every press shows as held for at least
// ShortestPressMs from its arrival, and for as long as the button is down;
// nothing more is kept: a press made and let go while the program does not
// look is gone, as it was for the DOS mouse driver.
class MouseButtons {
public:
    // What a quick tap takes by hand: a press in this time is seen by every
    // poll loop of the game at least once, yet ends well within the
    // half-second pause after a swatch, so it enters one colour.
    static constexpr std::uint64_t ShortestPressMs = 50;

    // nowMs: the game's clock when the press or release arrived.
    void press(int button, std::uint64_t nowMs);
    void release(int button);
    // Presses and releases what differs from the buttons held now.
    void hold(int buttons, std::uint64_t nowMs);
    // The state at nowMs as the program reads it (bit 0 left, bit 1 right,
    // bit 2 middle).
    int at(std::uint64_t nowMs) const;
    // The buttons down now, quick presses already let go left out.
    int held() const { return held_; }
    // Quick presses already let go stop showing now: a screen that took
    // them as its clicks passes none on to the next screen.
    void settle();
    // The presses and the releases of the given buttons since the last
    // call, as the mouse driver counts them; each call starts its count anew.
    int takePresses(int buttons);
    int takeReleases(int buttons);
    void reset() { *this = MouseButtons{}; }

private:
    int held_ = 0;
    // Per button: until when its last press shows, and the counts.
    std::array<std::uint64_t, 3> shownUntilMs_{};
    std::array<int, 3> presses_{};
    std::array<int, 3> releases_{};
};

struct MouseState {
    MouseButtons buttons;
    int x = 0;  // pixels, 0..639
    int y = 0;  // pixels, 0..349
    // The last press came from a finger on a touch screen (a host that
    // tells): its targets reach across the gaps beside them.
    bool finger = false;
};

struct InputState {
    KeyboardBuffer keys;
    MouseState mouse;
    bool closeRequested = false;  // the window's close button or SIGTERM
};

}  // namespace kit
