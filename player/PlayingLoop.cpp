// SPDX-License-Identifier: GPL-2.0-or-later
#include "player/PlayingLoop.h"

#include <algorithm>

namespace player {

namespace {

// The timer clock as the player's arithmetic has it; the crystal runs at
// TimerClockHz, two clocks a second faster.
constexpr std::uint32_t DivisorClockHz = 1'193'180;
constexpr std::uint16_t LowestTimerRateHz = 16000;
constexpr std::uint16_t LevelAtStart = 127;

struct SpeakerValues {
    std::uint8_t on;
    std::uint8_t off;
};

// So many passes through the inner loop at once: level walks to the sample
// value a step a write, writing on below it and off above it; from there it
// swings between value - 1 and value, writing off and on by turns. At 0 it
// stops rather than wrapping round to 65535, which would keep the speaker
// off for a long stretch, and writes off for good. Returns the new level.
std::uint16_t playWrites(SpeakerCircuit& machine, std::int64_t writes, std::uint16_t level, std::uint8_t value,
                         SpeakerValues speaker)
{
    const bool below = level < value;
    const std::int64_t walk = std::min<std::int64_t>(writes, below ? value - level : level - value);
    const std::uint8_t walkValue = below ? speaker.on : speaker.off;
    machine.pollTurns(walk, walkValue, walkValue);
    level = static_cast<std::uint16_t>(below ? level + walk : level - walk);
    const std::int64_t swing = writes - walk;
    if (swing == 0) return level;
    machine.pollTurns(swing, speaker.off, value > 0 ? speaker.on : speaker.off);
    return static_cast<std::uint16_t>(value > 0 ? value - swing % 2 : 0);
}

}  // namespace

TimerSetting timerSettingFor(std::uint16_t rateHz)
{
    std::uint16_t rate = rateHz;
    std::uint16_t repeats = 2;
    while (rate < LowestTimerRateHz) {
        rate = static_cast<std::uint16_t>(rate * 2);
        repeats = static_cast<std::uint16_t>(repeats * 2);
    }
    return {.timerRateHz = rate,
            .halfPeriodsPerSample = repeats,
            .divisor = static_cast<std::uint16_t>(DivisorClockHz / rate)};
}

void playSamples(SoundHeader header, SoundData& data, SpeakerCircuit& machine)
{
    const TimerSetting timer = timerSettingFor(header.rateHz);
    // Port 43h is left alone: the BIOS beep left counter 2 in square-wave
    // mode with low/high byte access.
    machine.writePort42(static_cast<std::uint8_t>(timer.divisor & 0xFF));
    machine.writePort42(static_cast<std::uint8_t>(timer.divisor >> 8));

    const std::uint8_t atStart = machine.readPort61();
    const SpeakerValues speaker{
        .on = static_cast<std::uint8_t>(atStart | Port61Bits::Timer2Gate | Port61Bits::SpeakerData),
        .off = static_cast<std::uint8_t>((atStart | Port61Bits::Timer2Gate) & ~Port61Bits::SpeakerData)};
    // Gating counter 2 on starts it, with the speaker still disconnected.
    machine.writePort61(speaker.off);

    std::uint16_t level = LevelAtStart;
    const std::size_t step = sampleBytes(header.bitsPerSample);
    for (std::span<const std::uint8_t> piece = data.next(); !piece.empty(); piece = data.next()) {
        // Only the last piece can end in half a sample (a 12- or 16-bit
        // file of odd data length): that half is dropped.
        const std::size_t end = piece.size() / step * step;
        for (std::size_t p = 0; p < end; p += step) {
            const std::uint8_t value = sampleValue(piece.data() + p, header.bitsPerSample);
            // Each half period is played out until the timer's output
            // changes, so playback locks to the timer's edges; a half period
            // already over when its turn comes gets no writes at all.
            for (std::uint16_t k = 0; k < timer.halfPeriodsPerSample; ++k) {
                const bool phaseHigh = k % 2 != 0;
                while (const std::int64_t reads = machine.readsSeeingTimerOutput(phaseHigh)) {
                    level = playWrites(machine, reads, level, value, speaker);
                }
                // The read that sees the output at the other level.
                machine.readPort61();
            }
        }
    }

    // Speaker disconnected, counter 2 gated off; its reload stays as set.
    machine.writePort61(static_cast<std::uint8_t>(atStart & ~(Port61Bits::Timer2Gate | Port61Bits::SpeakerData)));
}

void playSamples(std::span<const std::uint8_t> file, SpeakerCircuit& machine)
{
    MemoryReader samples(file.subspan(HeaderBytes));
    SoundData data(samples, file.size() - HeaderBytes);
    playSamples(readSoundHeader(file), data, machine);
}

}  // namespace player
