// SPDX-License-Identifier: GPL-2.0-or-later
// The kits' one input poll, and the screen as the host last showed it.
//
// Input polls (key reads, the mouse query and the menus) are the only places
// where the host is asked for events, a changed frame is presented and the
// one-second timer event is served. A poll that finds no key waiting, no
// button held and no new event, when the program has neither taken a key nor
// drawn since the poll before, sleeps in the host until the next event or the
// next timer deadline, so the game's polling loops cost no CPU while the
// player does nothing.
#pragma once

#include <cstdint>

#include "kit/Display.h"
#include "kit/Framebuffer.h"
#include "kit/Input.h"
#include "kit/InputClock.h"

namespace kit {

class Timer;

class InputPoll {
public:
    InputPoll(Display& display, InputClock& clock, const Framebuffer& screen, Timer& timer)
        : display_(display), clock_(clock), screen_(screen), timer_(timer)
    {
    }

    InputClock& clock() { return clock_; }
    // The keyboard buffer and mouse state the host fills.
    InputState& input() { return input_; }

    // One poll: presents a changed frame, takes events, serves a close
    // request and the timer; sleeps when nothing is pending. Returns whether
    // the host delivered events or the timer ran.
    bool poll();
    // Takes the host's pending events and serves a close request; returns their number.
    int takeInput();
    // Sleeps in the host until the next event or the timer's next deadline.
    void sleepUntilNextEvent();
    void presentIfChanged();
    // The program took a key or saw a button down: it is at work and acts on
    // it, so the next poll answers at once.
    void noteAtWork() { activeSinceLastPoll_ = true; }

    // What the mouse driver draws over the frame.
    void setPointerVisible(bool visible) { pointerVisible_ = visible; }
    bool pointerVisible() const { return pointerVisible_; }

private:
    // takeInput and the timer; returns whether anything happened.
    bool takeEvents();

    Display& display_;
    InputClock& clock_;
    const Framebuffer& screen_;
    Timer& timer_;
    InputState input_;
    bool pointerVisible_ = false;
    std::uint64_t presentedGeneration_ = ~std::uint64_t{0};
    Pointer presentedPointer_{};
    // What tells a program at work from one that only polls.
    bool activeSinceLastPoll_ = false;
    std::uint64_t generationAtLastPoll_ = 0;
};

}  // namespace kit
