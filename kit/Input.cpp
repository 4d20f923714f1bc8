#include "kit/Input.h"

namespace kit {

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

void KeyboardBuffer::clear()
{
    head_ = tail_ = 0;
}

int KeyboardBuffer::size() const
{
    const int slots = static_cast<int>(ring_.size());
    return (tail_ - head_ + slots) % slots;
}

}  // namespace kit
