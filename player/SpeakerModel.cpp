// SPDX-License-Identifier: GPL-2.0-or-later
#include "player/SpeakerModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace player {

namespace {

// The tangent offsets the bilinear transform's bending of the frequency axis, so the cutoff lands
// exactly on cutoffHz: 120 Hz at 48000 Hz gives about 0.00785.
double prewarped(double cutoffHz, int rateHz)
{
    return std::tan(std::numbers::pi * cutoffHz / rateHz);
}

}  // namespace

SpeakerModel::SpeakerModel(int sampleRateHz)
{
    const double h = prewarped(HighPassHz, sampleRateHz);
    // The tangent has its pole at half the rate, so the cutoff must stay below it: at 8000 Hz the
    // cap gives 3600 Hz.
    const double l = prewarped(std::min(LowPassHz, 0.45 * sampleRateHz), sampleRateHz);
    highPass1_ = {.b0 = 1.0 / (1.0 + h), .b1 = -1.0 / (1.0 + h), .a1 = (h - 1.0) / (h + 1.0)};
    lowPass1_ = {.b0 = l / (1.0 + l), .b1 = l / (1.0 + l), .a1 = (l - 1.0) / (l + 1.0)};
    // Second-order sections with Q = 1: denominator K² + K + 1 after the
    // bilinear transform of s² + s + 1.
    const double hn = h * h + h + 1.0;
    highPass2_ = {
        .b0 = 1.0 / hn, .b1 = -2.0 / hn, .b2 = 1.0 / hn, .a1 = 2.0 * (h * h - 1.0) / hn, .a2 = (h * h - h + 1.0) / hn};
    const double ln = l * l + l + 1.0;
    lowPass2_ = {.b0 = l * l / ln,
                 .b1 = 2.0 * l * l / ln,
                 .b2 = l * l / ln,
                 .a1 = 2.0 * (l * l - 1.0) / ln,
                 .a2 = (l * l - l + 1.0) / ln};
}

void SpeakerModel::process(std::span<const float> speaker, std::vector<std::int16_t>& pcm)
{
    pcm.reserve(pcm.size() + speaker.size());
    for (const float position : speaker) {
        // Each section keeps its state between calls, so consecutive blocks join without a seam.
        const double cone = lowPass2_.run(lowPass1_.run(highPass2_.run(highPass1_.run(position))));
        // The clamp must precede the narrowing cast: a cone value of 1.2 gives about 35388 and is
        // held at 32767.
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(cone * FullSwingPcm, -32768.0, 32767.0))));
    }
}

}  // namespace player
