// SPDX-License-Identifier: GPL-2.0-or-later
#include "player/SpeakerCircuit.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace player {

SpeakerCircuit::SpeakerCircuit(SpeakerListener& listener, std::int64_t pollTurnNs, std::uint8_t port61AfterBoot)
    : listener_(listener),
      port61_(port61AfterBoot),
      turnNanoClocks_(pollTurnNs * TimerClockHz),
      turnWholeClocks_(turnNanoClocks_ / NanoClocksPerClock),
      turnFractionNanoClocks_(turnNanoClocks_ % NanoClocksPerClock),
      toggles_(ToggleBlock)
{
}

std::int64_t SpeakerCircuit::readsSeeingTimerOutput(bool high)
{
    const bool output = timerOutputAt(time_.clock);
    // Every change before now is known. One on this very clock might still
    // be cancelled by the next write, so it waits for the next block.
    if (time_.clock >= handOverDue_ && (toggleCount_ == 0 || toggles_[toggleCount_ - 1] < time_.clock)) {
        handOver(time_.clock);
    }
    if (output != high) return 0;
    // Held high by a low gate, the output never changes.
    if (!timer_.gate()) return std::numeric_limits<std::int64_t>::max();
    // The read at the start of this turn, and those at the ends of the turns
    // before the next change.
    return 1 + turnsEndingBefore(timer_.nextChange());
}

void SpeakerCircuit::pollTurns(std::int64_t turns, std::uint8_t first, std::uint8_t second)
{
    port61_.passReads(turns);
    auto keepsGate = [this](std::uint8_t value) { return ((value ^ port61_.latched()) & Port61Bits::Timer2Gate) == 0; };
    const bool gateStays = keepsGate(first) && keepsGate(second);
    const bool dataSwings = ((first ^ second) & Port61Bits::SpeakerData) != 0;
    // One turn on its own: the general case.
    auto turn = [&] {
        passTurn(time_);
        writePort61(first);
        std::swap(first, second);
        --turns;
    };
    while (turns > 0) {
        const bool high = timerOutputAt(time_.clock);
        // Writes before the timer's next change see its output as it is now.
        // Each is heard when the output is high and the data bit swings;
        // then turns shorter than a clock go one by one, as two changes on
        // one clock cancel out.
        const bool eachHeard = high && dataSwings;
        const bool stretch = gateStays && timer_.gate() && !(eachHeard && turnWholeClocks_ == 0);
        std::int64_t steady = stretch ? std::min(turns, turnsEndingBefore(timer_.nextChange())) : 0;
        if (steady > 0) {
            // The first write may find the speaker as it would make it.
            turn();
            --steady;
        }
        if (eachHeard) {
            // The speaker is the data bit, which every further write flips.
            toggleWithEveryTurn(steady);
        } else {
            // Nothing further is heard: the writes repeat the first, or the
            // output is low and the speaker off whatever they write.
            passTurns(steady);
        }
        if (steady % 2 != 0) {
            port61_.write(first);
            std::swap(first, second);
        }
        turns -= steady;
        // The write that reaches the timer's next change, or one that may
        // change the gate.
        if (turns > 0) turn();
    }
}

// Turns whose writes each change the speaker, every one at a later clock
// than the last change: they are laid down without a look at cancelling.
void SpeakerCircuit::toggleWithEveryTurn(std::int64_t turns)
{
    speakerOn_ = speakerOn_ != (turns % 2 != 0);
    TurnTime time = time_;
    while (turns > 0) {
        if (toggleCount_ == ToggleBlock) handOver(time.clock);
        const auto room = static_cast<std::int64_t>(ToggleBlock - toggleCount_);
        const std::int64_t count = std::min(turns, room);
        Clocks* out = toggles_.data() + toggleCount_;
        for (std::int64_t i = 0; i < count; ++i) {
            passTurn(time);
            out[i] = time.clock;
        }
        toggleCount_ += static_cast<std::size_t>(count);
        turns -= count;
    }
    time_ = time;
}

void SpeakerCircuit::handOver(Clocks settledUntil)
{
    listener_.speakerToggles(std::span<const Clocks>(toggles_).first(toggleCount_), settledUntil);
    toggleCount_ = 0;
    handOverDue_ = settledUntil + HandOverClocks;
}

void SpeakerCircuit::finish()
{
    timerOutputAt(time_.clock);
    handOver(time_.clock);
}

}  // namespace player
