// SPDX-License-Identifier: GPL-2.0-or-later
// Turns the speaker's on/off changes into samples at the output rate.
//
// Each change is laid down as a band-limited step: a Kaiser-windowed sinc,
// integrated, tabulated in KernelPhases phases between two output samples
// and interpolated linearly between neighbouring phases. Changes come as
// whole timer clocks and their position between output samples is worked
// out exactly in integers; one rule decides on which sample a change has
// happened: the first sample whose time is at or after it (change time <=
// sample time). Output sample n stands for time n × TimerClockHz / rate
// clocks, delayed by half the kernel.
//
// A sample is given out once no later change can reach it any more, so the
// output does not depend on how the changes are cut into blocks.
//
// The kernel is flat within 0.1 dB to 0.25 × rate, 6 dB down at 0.38 × rate
// and at least 90 dB down from 0.58 × rate on: what lies between 0.5 and
// 0.58 × rate folds back above 0.42 × rate, above 20 kHz at 48 kHz. At
// 48 kHz full-scale squares of 1, 7 and 22 kHz alias at about −88, −97 and
// −117 dBFS. The speaker model after this cuts at 4.3 kHz, so a wider
// passband would buy nothing but a longer kernel.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "player/Clocks.h"

namespace player {

class SpeakerRenderer {
public:
    static constexpr int KernelTaps = 16;
    static constexpr int KernelPhases = 256;

    // outputRateHz: 8000 to 192000.
    explicit SpeakerRenderer(int outputRateHz);

    // Adds speaker changes (alternately on and off, the speaker being off at
    // time 0), each at or after every change before it, and appends to out
    // the samples they settle: 0 is the speaker off, 1 on.
    void addToggles(std::span<const Clocks> toggleTimes, std::vector<float>& out);
    // Appends every sample that no change at or after time can alter.
    void settle(Clocks time, std::vector<float>& out);

    int outputRateHz() const { return rateHz_; }

private:
    // Samples still open to later changes sit in pending_ and levelChange_
    // from index 0 (sample bufferStart_) on; given-out ones are dropped in
    // slices of DropSlice so the kernel's loop runs on plain arrays.
    static constexpr int HalfTaps = KernelTaps / 2;
    static constexpr std::size_t DropSlice = 1024;
    static constexpr std::int64_t NoGroup = -1;

    // First sample at or after time: ceil(time × rate / TimerClockHz).
    std::int64_t firstSampleAtOrAfter(Clocks time) const;
    void giveOutBefore(std::int64_t sample, std::vector<float>& out);
    void makeRoomFor(std::int64_t lastSample);
    void layDownGroup();

    int rateHz_;
    std::vector<float> pending_;
    std::vector<float> levelChange_;
    std::int64_t bufferStart_ = 0;
    std::int64_t nextOut_ = 0;
    float level_ = 0.0f;
    bool nextRising_ = true;
    // Some twenty changes fall between two output samples and reach the
    // same samples: they are summed here, in arrival order, and laid down
    // together once a sample they reach is to be given out.
    std::array<float, KernelTaps> groupSum_{};
    float groupLevel_ = 0.0f;
    std::int64_t groupFirst_ = NoGroup;
};

}  // namespace player
