// SPDX-License-Identifier: GPL-2.0-or-later
// The DOS kits read the BIOS keyboard buffer, the mouse driver and the timer
// tick directly; here all three come from the host, and only at polls.
#include "kit/InputPoll.h"

#include "kit/Timer.h"

namespace kit {

void InputPoll::presentIfChanged()
{
    const Pointer pointer{pointerVisible_, input_.mouse.x, input_.mouse.y};
    const bool pointerChanged =
        pointer.visible != presentedPointer_.visible ||
        (pointer.visible && (pointer.x != presentedPointer_.x || pointer.y != presentedPointer_.y));
    if (screen_.generation() == presentedGeneration_ && !pointerChanged) return;
    display_.present(screen_, pointer);
    presentedGeneration_ = screen_.generation();
    presentedPointer_ = pointer;
}

int InputPoll::takeInput()
{
    const int events = clock_.pollInput(input_);
    if (input_.closeRequested) {
        input_.closeRequested = false;
        throw CloseRequested{};
    }
    return events;
}

bool InputPoll::takeEvents()
{
    const int events = takeInput();
    const bool ticked = timer_.serve();
    return events > 0 || ticked;
}

void InputPoll::sleepUntilNextEvent()
{
    clock_.waitForEvent(timer_.nextDeadlineMs());
}

bool InputPoll::poll()
{
    presentIfChanged();
    // A program that has just taken a key or drawn is still at work: its
    // next polls must answer at once, as the BIOS did, or a second's timer
    // tick could slip in between reading a key and acting on it.
    const bool busy = activeSinceLastPoll_ || screen_.generation() != generationAtLastPoll_;
    bool happened = takeEvents();
    // A held button never sleeps either: the game repeats a held colour by polling.
    if (!happened && !busy && input_.keys.empty() && input_.mouse.buttons.at(clock_.monotonicMs()) == 0) {
        sleepUntilNextEvent();
        happened = takeEvents();
    }
    presentIfChanged();
    activeSinceLastPoll_ = happened;
    generationAtLastPoll_ = screen_.generation();
    return happened;
}

}  // namespace kit
