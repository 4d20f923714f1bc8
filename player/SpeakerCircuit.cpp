#include "player/SpeakerCircuit.h"

namespace player {

SpeakerCircuit::SpeakerCircuit(SpeakerListener& listener, std::int64_t pollTurnNs, std::uint8_t port61AfterBoot)
    : listener_(listener),
      port61_(port61AfterBoot),
      turnWholeClocks_(pollTurnNs * TimerClockHz / NanoClocksPerClock),
      turnNanoClocks_(pollTurnNs * TimerClockHz % NanoClocksPerClock)
{
    toggles_.reserve(ToggleBlock);
}

void SpeakerCircuit::writePort61(std::uint8_t value)
{
    const Clocks now = clock_;
    timerOutputAt(now);
    port61_.write(value);
    timer_.setGate(port61_.timer2Gate(), now);
    if ((port61_.speakerData() && timer_.output()) != speakerOn_) toggleSpeaker(now);
}

void SpeakerCircuit::toggleSpeaker(Clocks time)
{
    speakerOn_ = !speakerOn_;
    // Two changes on one clock cancel out: the cone cannot see them.
    if (!toggles_.empty() && toggles_.back() == time) {
        toggles_.pop_back();
        return;
    }
    if (toggles_.size() == ToggleBlock) {
        listener_.speakerToggles(toggles_, time);
        toggles_.clear();
    }
    toggles_.push_back(time);
}

void SpeakerCircuit::finish()
{
    timerOutputAt(clock_);
    listener_.speakerToggles(toggles_, clock_);
    toggles_.clear();
}

}  // namespace player
