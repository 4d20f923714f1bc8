// From a sound file to what the listener hears: emulation, rendering and the
// small-speaker model together.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "FrequencyAnalysis.h"
#include "SoundFiles.h"
#include "player/Player.h"
#include "player/SpeakerModel.h"

namespace player {
namespace {

constexpr int RateHz = 48000;

class CapturingSink final : public AudioSink {
public:
    int open() override { return RateHz; }
    bool play(std::span<const std::int16_t> samples) override
    {
        pcm.insert(pcm.end(), samples.begin(), samples.end());
        return true;
    }
    void finish() override {}
    std::vector<std::int16_t> pcm;
};

std::vector<std::int16_t> heard(const std::vector<std::uint8_t>& file)
{
    CapturingSink sink;
    renderSoundFile(file, RateHz, sink);
    return sink.pcm;
}

int peak(std::span<const std::int16_t> pcm)
{
    int most = 0;
    for (const std::int16_t s : pcm) most = std::max(most, std::abs(static_cast<int>(s)));
    return most;
}

TEST(SoundChain, SteadySampleValueSettlesToSilence)
{
    const std::vector<std::uint8_t> steady(11025, 128);
    const std::vector<std::int16_t> pcm = heard(testing::wavFile(11025, 8, steady));
    ASSERT_GE(pcm.size(), static_cast<std::size_t>(RateHz));
    const std::span<const std::int16_t> all(pcm);
    EXPECT_GT(peak(all.first(RateHz / 10)), 5000) << "the cone moves when the speaker starts";
    // The polling loop's beat against the timer (19.68 turns a half period)
    // leaves a faint whistle near 690 Hz, about 2 % of full scale.
    EXPECT_LT(peak(all.subspan(RateHz / 2, RateHz / 4)), 1000) << "then only a faint whistle stays";
    EXPECT_LT(peak(all.last(RateHz / 100)), 1000) << "and it stops without a click";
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
