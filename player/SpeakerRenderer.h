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
// The passband is flat to about 0.25 × rate and the stopband starts before
// 0.55 × rate, deep enough that full-scale squares alias below −80 dBFS: the
// speaker model after this cuts at 4.3 kHz, so a wider passband buys nothing.
#pragma once

#include <array>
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
    static constexpr int RingSize = 2 * KernelTaps;
    static constexpr int HalfTaps = KernelTaps / 2;

    // First sample at or after time: ceil(time × rate / TimerClockHz).
    std::int64_t firstSampleAtOrAfter(Clocks time) const;
    void giveOutBefore(std::int64_t sample, std::vector<float>& out);

    int rateHz_;
    // Row p holds the step's deviation from the ideal step at taps
    // −HalfTaps .. HalfTaps−1 for a change p/KernelPhases of a sample before
    // the tap; rows 0..KernelPhases, so interpolation never wraps.
    std::vector<std::array<float, KernelTaps>> residual_;
    std::vector<std::array<float, KernelTaps>> residualSlope_;
    std::array<float, RingSize> pending_{};
    std::array<float, RingSize> levelChange_{};
    std::int64_t nextOut_ = 0;
    float level_ = 0.0f;
    float nextDelta_ = 1.0f;
};

}  // namespace player
