// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/KeyboardKit.h"

#include <algorithm>

namespace kit {

namespace {

constexpr std::size_t MaxExitKeys = 20;

KeyWord asLastKey(KeyWord key)
{
    if (key == KeypadEnterKey) return EnterKey;
    // The grey cursor block sends character E0h; an E0h typed on the keypad has scan code 0.
    if ((key & 0xFF) == 0xE0 && (key >> 8) != 0) return key & 0xFF00;
    return key;
}

std::string keyText(KeyWord key)
{
    const char character = static_cast<char>(key & 0xFF);
    if (character != 0) return std::string(1, character);
    return std::string{'\0', static_cast<char>(key >> 8)};
}

}  // namespace

void KeyboardKit::start()
{
    lastKey_ = 0;
}

std::optional<KeyWord> KeyboardKit::takeKey()
{
    const auto key = poll_.input().keys.pop();
    if (!key) return std::nullopt;
    lastKey_ = asLastKey(*key);
    poll_.noteAtWork();
    return lastKey_;
}

bool KeyboardKit::isExitKey(KeyWord key) const
{
    const std::string text = keyText(asLastKey(key));
    for (std::size_t i = 0; i + 2 <= exitKeys_.size(); i += 2) {
        if (exitKeys_.compare(i, 2, text) == 0) return true;
    }
    return false;
}

bool KeyboardKit::exitKeyWaiting() const
{
    if (!exitKeysOn_) return false;
    const auto waiting = poll_.input().keys.peek();
    return waiting && isExitKey(*waiting);
}

std::string KeyboardKit::readKey()
{
    poll_.poll();
    const auto key = takeKey();
    return key ? keyText(*key) : std::string();
}

std::string KeyboardKit::readExitKey()
{
    if (!exitKeysOn_) return readKey();
    poll_.poll();
    while (const auto key = takeKey()) {
        if (isExitKey(*key)) return keyText(*key);
    }
    return {};
}

void KeyboardKit::flushKeys()
{
    // On DOS a typed key is in the BIOS buffer at once, so take the host's first.
    poll_.takeInput();
    while (takeKey()) {
    }
}

void KeyboardKit::setExitKeys(std::string_view keys)
{
    exitKeys_ = keys.substr(0, std::min(keys.size(), 2 * MaxExitKeys));
}

void KeyboardKit::exitKeysOn()
{
    exitKeysOn_ = true;
}

}  // namespace kit
