// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse driver: its reset, the pointer and the button and position query.
#pragma once

#include "kit/InputPoll.h"

namespace kit {

class Mouse {
public:
    explicit Mouse(InputPoll& poll) : poll_(poll) {}

    // Hides the pointer and lets go of every button.
    void reset();
    void pointerOn() { poll_.setPointerVisible(true); }
    void pointerOff() { poll_.setPointerVisible(false); }
    // 1: buttons (bit 0 left, bit 1 right, bit 2 middle), 2: x, 3: y; polls first.
    int read(int n);
    // The presses of any button since the last call, as the driver counts
    // them: tells a press that starts now from a button held before. Polls first.
    int presses();
    // Whether the last press came from a finger on a touch screen.
    bool pressedByFinger() { return poll_.input().mouse.finger; }

private:
    InputPoll& poll_;
};

}  // namespace kit
