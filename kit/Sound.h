// SPDX-License-Identifier: GPL-2.0-or-later
// The door to the sounds: what starting the speaker player QUINTAR! through
// the command interpreter was to the original.
#pragma once

#include <optional>
#include <string>

namespace kit {

struct InputState;

class Sound {
public:
    virtual ~Sound() = default;

    // Plays the sound file at soundPath to its end and waits for it;
    // meanwhile the screen stays shown and input keeps arriving in input.
    // Returns the player's exit status, or nullopt when no player could start.
    virtual std::optional<int> playSound(const std::string& soundPath, InputState& input) = 0;
};

}  // namespace kit
