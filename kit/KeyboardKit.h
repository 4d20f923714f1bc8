// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard kit and the graphics kit's key functions: the BIOS keyboard
// buffer as the program reads it, and the exit-key list.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/Input.h"
#include "kit/InputPoll.h"
#include "pc/ScanCodes.h"

namespace kit {

// Alt+X as readKey and readExitKey return it: NUL and the scan code of X.
inline constexpr char AltXCharacters[]{'\0', static_cast<char>(pc::scan::X)};
inline constexpr std::string_view AltXKey{AltXCharacters, 2};
// F1, F2 and F3 the same way.
inline constexpr char F1Characters[]{'\0', static_cast<char>(pc::scan::F1)};
inline constexpr std::string_view F1Key{F1Characters, 2};
inline constexpr char F2Characters[]{'\0', static_cast<char>(pc::scan::F2)};
inline constexpr std::string_view F2Key{F2Characters, 2};
inline constexpr char F3Characters[]{'\0', static_cast<char>(pc::scan::F3)};
inline constexpr std::string_view F3Key{F3Characters, 2};
// F4, which reads the board aloud for a screen reader.
inline constexpr char F4Characters[]{'\0', static_cast<char>(pc::scan::F4)};
inline constexpr std::string_view F4Key{F4Characters, 2};

class KeyboardKit {
public:
    explicit KeyboardKit(InputPoll& poll) : poll_(poll) {}

    void start();
    // BASIC's INKEY$: "" when no key waits, else the character, or NUL and
    // the scan code for a key without a character. Never waits.
    std::string readKey();
    // The graphics kit's key read: never waits; while the exit-key list is on
    // it passes only keys of that list and takes any other waiting key out
    // and drops it.
    std::string readExitKey();
    // Empties the keyboard buffer, keys still pending in the host included;
    // lastKey() becomes the last key dropped.
    void flushKeys();
    // Up to 20 keys, each two characters: NUL and the scan code.
    void setExitKeys(std::string_view keys);
    void exitKeysOn();
    // The key word most recently taken from the keyboard buffer, keypad Enter
    // as Enter and the grey cursor keys with character 0 (the system kit's
    // "last key").
    KeyWord lastKey() const { return lastKey_; }

    // For the menus: pops a key as lastKey() reports it, and whether the key
    // waiting next is on the exit-key list while that is on.
    std::optional<KeyWord> takeKey();
    bool exitKeyWaiting() const;

private:
    bool isExitKey(KeyWord key) const;

    InputPoll& poll_;
    KeyWord lastKey_ = 0;
    std::string exitKeys_;
    bool exitKeysOn_ = false;
};

}  // namespace kit
