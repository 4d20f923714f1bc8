// SPDX-License-Identifier: GPL-2.0-or-later
// From a sound file to what the listener hears: emulation, rendering and the
// small-speaker model together.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "FrequencyAnalysis.h"
#include "SoundFiles.h"
#include "player/Player.h"
#include "player/SpeakerModel.h"
#include "tests/support/RecordingAudio.h"

namespace player {
namespace {

constexpr int RateHz = 48000;

std::vector<std::int16_t> heard(const std::vector<std::uint8_t>& file)
{
    tests::RecordingAudio sink(RateHz);
    renderSoundFile(file, RateHz, sink);
    return sink.pcm;
}

int peak(std::span<const std::int16_t> pcm)
{
    int most = 0;
    for (const std::int16_t s : pcm) most = std::max(most, std::abs(static_cast<int>(s)));
    return most;
}

double dbfs(int level)
{
    return 20.0 * std::log10(level / 32768.0);
}

// What the PC speaker did with a sound that holds one value: connecting the
// speaker is a step the cone follows, the polling loop's beat against the
// timer (19.68 turns a half period) leaves a faint whistle near 686 Hz, and
// letting the speaker go at the end is a step again.
TEST(SoundChain, SteadyInputWhistlesBetweenTwoSteps)
{
    const std::vector<std::uint8_t> steady(11025, 128);
    const std::vector<std::int16_t> pcm = heard(testing::wavFile(11025, 8, steady));
    ASSERT_GE(pcm.size(), static_cast<std::size_t>(RateHz));
    const std::span<const std::int16_t> all(pcm);
    EXPECT_GT(peak(all.first(RateHz / 10)), 5000) << "the cone moves when the speaker is connected";

    constexpr std::size_t blockSize = 1 << 14;
    const auto middle = all.subspan(RateHz / 4, blockSize);
    EXPECT_LT(peak(middle), 1000) << "then only a faint whistle stays";
    const std::vector<double> power = testing::powerSpectrum(std::vector<double>(middle.begin(), middle.end()));
    const auto strongest = static_cast<std::size_t>(std::max_element(power.begin(), power.end()) - power.begin());
    EXPECT_NEAR(testing::binHz(strongest, blockSize, RateHz), 686.0, 6.0);

    // The sound ends 1 s in (after the kernel's half width); the cone rings
    // out for 20 ms after the release.
    const auto release = all.subspan(RateHz, all.size() - RateHz);
    EXPECT_GT(peak(release), 3 * peak(middle)) << "the release is a step";
    EXPECT_LT(dbfs(peak(all.last(RateHz / 200))), -50.0) << "that has died down by the end";
}

// The game's sounds end on a rest, and letting the speaker go after it is
// heard as a click of about −13 dBFS.
TEST(SoundChain, GameSoundsEndWithTheReleaseStep)
{
    for (const char* name : {"QUINTAR.004", "QUINTAR.005", "QUINTAR.006", "QUINTAR.007", "QUINTAR.008"}) {
        std::ifstream in(std::filesystem::path(QUINTARA_DATA_DIR) / name, std::ios::binary);
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::vector<std::int16_t> pcm = heard(file);
        const std::span<const std::int16_t> ringOut = std::span<const std::int16_t>(pcm).last(RateHz / 50);
        EXPECT_NEAR(dbfs(peak(ringOut)), -13.0, 1.5) << name;
        EXPECT_LT(dbfs(peak(ringOut.last(RateHz / 200))), -50.0) << name;
    }
}

TEST(SoundChain, SineFileIsHeardAtItsFrequency)
{
    std::vector<std::uint8_t> sine(11025);
    for (std::size_t i = 0; i < sine.size(); ++i) {
        sine[i] = static_cast<std::uint8_t>(
            std::lround(128.0 + 100.0 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i) / 11025.0)));
    }
    const std::vector<std::int16_t> pcm = heard(testing::wavFile(11025, 8, sine));
    constexpr std::size_t blockSize = 1 << 15;
    ASSERT_GE(pcm.size(), RateHz / 10 + blockSize);
    std::vector<double> block(pcm.begin() + RateHz / 10, pcm.begin() + RateHz / 10 + blockSize);
    const std::vector<double> power = testing::powerSpectrum(block);
    const auto strongest = static_cast<std::size_t>(std::max_element(power.begin(), power.end()) - power.begin());
    EXPECT_NEAR(testing::binHz(strongest, blockSize, RateHz), 1000.0, 10.0);
}

struct GainCase {
    double toneHz;
    double gainDb;  // of the 3rd-order Butterworth high-pass at 120 Hz and low-pass at 4300 Hz
};

class SpeakerModelGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(SpeakerModelGain, FollowsTheButterworthResponse)
{
    const double toneHz = GetParam().toneHz;
    std::vector<float> speaker(RateHz);
    for (std::size_t i = 0; i < speaker.size(); ++i) {
        speaker[i] = static_cast<float>(0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * toneHz * i / RateHz));
    }
    SpeakerModel model(RateHz);
    std::vector<std::int16_t> pcm;
    model.process(speaker, pcm);
    const double swing = 2.0 * peak(std::span<const std::int16_t>(pcm).last(RateHz / 2)) / SpeakerModel::FullSwingPcm;
    EXPECT_NEAR(20.0 * std::log10(swing), GetParam().gainDb, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Tones, SpeakerModelGain,
                         ::testing::Values(GainCase{50.0, -22.8}, GainCase{120.0, -3.0}, GainCase{1000.0, 0.0},
                                           GainCase{4300.0, -3.0}));

}  // namespace
}  // namespace player
