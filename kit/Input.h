// The BIOS keyboard buffer and the mouse driver's state, filled by the host.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kit {

// A key word as the BIOS keeps it: scan code * 256 + character code.
using KeyWord = std::uint16_t;

inline constexpr KeyWord AltX = 0x2D00;
inline constexpr KeyWord EnterKey = 0x1C0D;
inline constexpr KeyWord KeypadEnterKey = 0xE00D;
inline constexpr KeyWord EscKey = 0x011B;
inline constexpr KeyWord SpaceKey = 0x3920;

// The BIOS ring buffer: 16 slots of which 15 hold keys; a key typed into a
// full buffer is dropped (the original beeped).
class KeyboardBuffer {
public:
    static constexpr int Capacity = 15;

    bool push(KeyWord key);  // false when the buffer was full
    std::optional<KeyWord> pop();
    // The key that pop() would give, left in the buffer.
    std::optional<KeyWord> peek() const;
    void clear();
    bool empty() const { return head_ == tail_; }
    int size() const;

private:
    std::array<KeyWord, Capacity + 1> ring_{};
    int head_ = 0;
    int tail_ = 0;
};

enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

struct MouseState {
    int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    int x = 0;        // pixels, 0..639
    int y = 0;        // pixels, 0..349
};

struct InputState {
    KeyboardBuffer keys;
    MouseState mouse;
    bool closeRequested = false;  // the window's close button or SIGTERM
};

}  // namespace kit
