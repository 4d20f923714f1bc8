// SPDX-License-Identifier: GPL-2.0-or-later
// The door to the keyboard, the mouse and the clocks: what the BIOS keyboard
// buffer, the mouse driver, the timer tick and the DOS date were to the
// original.
#pragma once

#include <cstdint>

namespace kit {

struct InputState;

struct DateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 = Sunday, as the DOS date counts
};

// Thrown out of an input poll or a pause when the player closes the window:
// the shell answers it with the exit sequence, as for Alt+X.
struct CloseRequested {};

// Thrown when the program is stopped from outside as a reset would stop it:
// nothing more is drawn, played or written.
struct ProgramReset {};

class InputClock {
public:
    virtual ~InputClock() = default;

    // Takes every pending key and mouse event into the keyboard buffer and
    // the mouse state; never waits. Returns the number of events taken.
    virtual int pollInput(InputState& input) = 0;
    // Sleeps until an event is pending or the monotonic clock reaches
    // deadlineMs, whichever comes first; may return early.
    virtual void waitForEvent(std::uint64_t deadlineMs) = 0;
    // Milliseconds of a clock that never goes back.
    virtual std::uint64_t monotonicMs() = 0;
    // The date and the time of day, as the player's clock shows them.
    virtual DateTime localTime() = 0;
};

}  // namespace kit
