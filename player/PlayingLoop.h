// SPDX-License-Identifier: GPL-2.0-or-later
// The player's steps 5 to 11: program counter 2, connect the speaker, play
// every sample by 1-bit delta modulation locked to the timer's half periods,
// and disconnect the speaker again.
#pragma once

#include <cstdint>
#include <span>

#include "player/SpeakerCircuit.h"
#include "player/WavFile.h"

namespace player {

// Timer setting for a file's rate: the rate is doubled until it reaches
// 16000 Hz, the number of half periods per sample r doubling with it from 2.
struct TimerSetting {
    std::uint16_t timerRateHz;
    std::uint16_t halfPeriodsPerSample;
    std::uint16_t divisor;  // 1193180 / timerRateHz
};

// rateHz > 0; a rate of 0 would never reach 16000 by doubling.
TimerSetting timerSettingFor(std::uint16_t rateHz);

// Plays the samples of a file with this header (a rate other than 0) as
// they are read, on the emulated machine, ending with the speaker
// disconnected and counter 2 gated off, the other bits of port 61h as they
// were read.
void playSamples(SoundHeader header, SoundData& data, SpeakerCircuit& machine);

// The same for a file in memory (at least its 44-byte header).
void playSamples(std::span<const std::uint8_t> file, SpeakerCircuit& machine);

}  // namespace player
