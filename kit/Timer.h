// SPDX-License-Identifier: GPL-2.0-or-later
// The timer: BIOS ticks, pauses and the one-second timer event.
#pragma once

#include <cstdint>
#include <functional>

#include "kit/InputClock.h"

namespace kit {

class InputPoll;

class Timer {
public:
    Timer(InputClock& clock, InputPoll& poll) : clock_(clock), poll_(poll) {}

    // BIOS ticks (18.2065 per second) of the monotonic clock.
    std::uint32_t ticks();
    // Waits round(seconds * 18.2) ticks; input keeps arriving meanwhile.
    void pause(double seconds);
    // The one-second timer event, served at input polls while on.
    void setHandler(std::function<void()> handler);
    void on();
    void off();

    // For the input poll: when the handler is due next (once a second anyway
    // when there is none to serve), and running it when due. serve returns
    // whether the handler ran.
    std::uint64_t nextDeadlineMs() const;
    bool serve();

private:
    std::uint64_t elapsedMs(std::uint64_t nowMs) const;

    InputClock& clock_;
    InputPoll& poll_;
    std::function<void()> handler_;
    bool on_ = false;
    bool inHandler_ = false;
    std::uint64_t onSinceMs_ = 0;
    std::uint64_t accumulatedMs_ = 0;
};

}  // namespace kit
