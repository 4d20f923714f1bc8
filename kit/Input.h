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

// The buttons as the mouse driver reports them. A press and its release can
// reach the program together (a touchpad tap, a remote desktop), where by hand
// they lie a tenth of a second apart; a press therefore shows in the state
// until the program has read it twice, its release notwithstanding. Twice,
// because the game reads the buttons twice a pass (right alone, then left
// alone) and a wait reads them twice (to end, then to pause), and a press by
// hand shows to both reads.
class MouseButtons {
public:
    static constexpr int ReadsOfAPress = 2;

    void press(int button);
    void release(int button);
    // Presses and releases what differs from the buttons held now.
    void hold(int buttons);
    // The state as the program reads it (bit 0 left, bit 1 right, bit 2
    // middle); counts as a read.
    int read();
    // The same state without counting as a read.
    int shown() const;
    // The buttons down now, quick presses already let go left out.
    int held() const { return held_; }
    // The presses and the releases of the given buttons since the last
    // call, as the mouse driver counts them; each call starts its count anew.
    int takePresses(int buttons);
    int takeReleases(int buttons);
    void reset() { *this = MouseButtons{}; }

private:
    int held_ = 0;
    // Per button: the reads its last press still shows to, and the counts.
    std::array<int, 3> readsLeft_{};
    std::array<int, 3> presses_{};
    std::array<int, 3> releases_{};
};

struct MouseState {
    MouseButtons buttons;
    int x = 0;  // pixels, 0..639
    int y = 0;  // pixels, 0..349
};

struct InputState {
    KeyboardBuffer keys;
    MouseState mouse;
    bool closeRequested = false;  // the window's close button or SIGTERM
};

}  // namespace kit
