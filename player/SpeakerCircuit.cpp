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

void SpeakerCircuit::handOver(Clocks settledUntil)
{
    listener_.speakerToggles(toggles_, settledUntil);
    toggles_.clear();
}

void SpeakerCircuit::finish()
{
    timerOutputAt(clock_);
    handOver(clock_);
}

}  // namespace player
