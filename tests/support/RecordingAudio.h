// SPDX-License-Identifier: GPL-2.0-or-later
// The one audio output of the tests, benchmarks and fuzzers: it plays at a
// chosen rate (0: no audio output), counts what the player does with it,
// keeps the samples unless told not to, and can refuse further blocks as an
// output that was told to stop does.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "player/Player.h"

namespace tests {

class RecordingAudio final : public player::AudioSink {
public:
    enum class Samples { Kept, Counted };

    explicit RecordingAudio(int rateHz, Samples samples = Samples::Kept) : rateHz_(rateHz), samples_(samples) {}

    int open() override
    {
        if (opened != 0 || finished != 0) callsInOrder = false;
        ++opened;
        return rateHz_;
    }
    // Takes stopAfter blocks, then no more.
    bool play(std::span<const std::int16_t> samples) override
    {
        if (opened == 0 || finished != 0) callsInOrder = false;
        if (blocks == stopAfter) return false;
        ++blocks;
        played += samples.size();
        largestBlock = std::max(largestBlock, samples.size());
        if (samples_ == Samples::Kept) pcm.insert(pcm.end(), samples.begin(), samples.end());
        return true;
    }
    void finish() override
    {
        if (opened == 0 || finished != 0) callsInOrder = false;
        ++finished;
    }

    int opened = 0;
    int finished = 0;
    std::size_t blocks = 0;
    std::size_t played = 0;
    std::size_t largestBlock = 0;
    std::size_t stopAfter = std::numeric_limits<std::size_t>::max();
    std::vector<std::int16_t> pcm;
    // Opened once, before any block, and finished once, after the last.
    bool callsInOrder = true;

private:
    int rateHz_;
    Samples samples_;
};

}  // namespace tests
