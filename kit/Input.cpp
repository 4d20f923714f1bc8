// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/Input.h"

#include <utility>

namespace kit {

// Keys pass through a ring: push writes at tail_, pop reads at head_, and equal indexes mean
// empty. One slot therefore stays unused, and a full ring refuses the new key rather than
// overwrite the oldest. Mouse buttons are a bit mask, with counts and show-until times in arrays
// indexed like ButtonBits; press and release change them, and at() adds presses still showing to
// those held.
bool KeyboardBuffer::push(KeyWord key)
{
    const int next = (tail_ + 1) % static_cast<int>(ring_.size());
    if (next == head_) return false;
    ring_[static_cast<std::size_t>(tail_)] = key;
    tail_ = next;
    return true;
}

std::optional<KeyWord> KeyboardBuffer::pop()
{
    if (empty()) return std::nullopt;
    const KeyWord key = ring_[static_cast<std::size_t>(head_)];
    head_ = (head_ + 1) % static_cast<int>(ring_.size());
    return key;
}

std::optional<KeyWord> KeyboardBuffer::peek() const
{
    if (empty()) return std::nullopt;
    return ring_[static_cast<std::size_t>(head_)];
}

bool KeyboardBuffer::contains(KeyWord key) const
{
    for (int at = head_; at != tail_; at = (at + 1) % static_cast<int>(ring_.size())) {
        if (ring_[static_cast<std::size_t>(at)] == key) return true;
    }
    return false;
}

void KeyboardBuffer::clear()
{
    head_ = tail_ = 0;
}

int KeyboardBuffer::size() const
{
    const int slots = static_cast<int>(ring_.size());
    // Adding slots keeps the difference from going negative after a wrap: head 14 and tail 2 give
    // (2 - 14 + 16) % 16 = 4.
    return (tail_ - head_ + slots) % slots;
}

namespace {

constexpr std::array<int, 3> ButtonBits{LeftButton, RightButton, MiddleButton};

// Adds one to the count of every button in `buttons`.
void count(std::array<int, 3>& counts, int buttons)
{
    for (std::size_t i = 0; i < ButtonBits.size(); ++i) {
        if (buttons & ButtonBits[i]) ++counts[i];
    }
}

// The counts of the buttons in `buttons`, added up and set back to 0.
int take(std::array<int, 3>& counts, int buttons)
{
    int total = 0;
    for (std::size_t i = 0; i < ButtonBits.size(); ++i) {
        if (buttons & ButtonBits[i]) total += std::exchange(counts[i], 0);
    }
    return total;
}

}  // namespace

void MouseButtons::press(int button, std::uint64_t nowMs)
{
    // A button already down is masked out, so repeating its press neither counts again nor extends
    // its time.
    const int pressed = button & ~held_;
    held_ |= pressed;
    count(presses_, pressed);
    for (std::size_t i = 0; i < ButtonBits.size(); ++i) {
        if (pressed & ButtonBits[i]) shownUntilMs_[i] = nowMs + ShortestPressMs;
    }
}

void MouseButtons::release(int button)
{
    const int released = button & held_;
    // shownUntilMs_ stays as it is, so a tap pressed at 1000 and released at 1010 still shows
    // through 1049.
    held_ &= ~released;
    count(releases_, released);
}

void MouseButtons::hold(int buttons, std::uint64_t nowMs)
{
    release(held_ & ~buttons);
    press(buttons & ~held_, nowMs);
}

int MouseButtons::at(std::uint64_t nowMs) const
{
    int state = held_;
    for (std::size_t i = 0; i < ButtonBits.size(); ++i) {
        if (nowMs < shownUntilMs_[i]) state |= ButtonBits[i];
    }
    return state;
}

void MouseButtons::settle()
{
    // held_ and the counts are untouched, so a button still down keeps showing.
    shownUntilMs_ = {};
}

int MouseButtons::takePresses(int buttons)
{
    return take(presses_, buttons);
}

int MouseButtons::takeReleases(int buttons)
{
    return take(releases_, buttons);
}

}  // namespace kit
