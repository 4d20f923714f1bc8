// SPDX-License-Identifier: GPL-2.0-or-later
// Band-limited rendering of the speaker's on/off changes.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "FrequencyAnalysis.h"
#include "player/SpeakerRenderer.h"
#include "player/TimerCounter2.h"

namespace player {
namespace {

// Feeds lists of change times to a SpeakerRenderer and checks the positions it appends to a
// vector, 0 for off and 1 for on. The lists come from the timer's square wave, a single change or
// a random generator, and are judged by spectrum, by level and by exact equality between
// differently cut runs. Changes go in by rising time; settle then brings the output up to a given
// clock.
constexpr int RateHz = 48000;

// The speaker on the timer's square wave: on at 0 with the gate, then every
// output change of the counter.
std::vector<Clocks> squareToggles(std::uint16_t reload, Clocks end)
{
    TimerCounter2 timer;
    timer.writeReloadByte(static_cast<std::uint8_t>(reload & 0xFF));
    timer.writeReloadByte(static_cast<std::uint8_t>(reload >> 8));
    timer.setGate(true, 0);
    // The renderer starts with the speaker off and every entry flips it, so without this 0 all
    // later changes would be inverted.
    std::vector<Clocks> toggles{0};
    timer.outputAt(end, [&](Clocks t) { toggles.push_back(t); });
    return toggles;
}

struct SquareCase {
    std::uint16_t reload;  // 1193 is 1000.2 Hz, 170 is 7018.7 Hz, 54 is 22096 Hz
};

class SquareAlias : public ::testing::TestWithParam<SquareCase> {};

TEST_P(SquareAlias, FullScaleSquareAliasesBelowMinus80dBFS)
{
    constexpr std::size_t skip = 4096;
    constexpr std::size_t blockSize = 1 << 16;
    // The 1024 samples to spare let the output fill the block without a call of settle; the 4096
    // skipped keep the switching on out of it.
    const Clocks end = (skip + blockSize + 1024) * TimerClockHz / RateHz;
    SpeakerRenderer renderer(RateHz);
    std::vector<float> out;
    renderer.addToggles(squareToggles(GetParam().reload, end), out);
    ASSERT_GE(out.size(), skip + blockSize);

    // Speaker off and on as −1 and +1.
    std::vector<double> block(blockSize);
    for (std::size_t i = 0; i < blockSize; ++i) block[i] = 2.0 * out[skip + i] - 1.0;
    const std::vector<double> power = testing::powerSpectrum(block);

    const double toneHz = static_cast<double>(TimerClockHz) / GetParam().reload;
    // Within 8 bins, about 5.9 Hz, of a multiple of the tone. For 1000.2 Hz, 3003 Hz belongs to
    // the 3rd harmonic and 3010 Hz counts as alias. k >= 1 keeps 0 Hz from passing as a harmonic.
    auto nearHarmonic = [&](double hz) {
        const double k = std::round(hz / toneHz);
        return k >= 1 && std::abs(hz - k * toneHz) < 8.0 * RateHz / blockSize;
    };
    double alias = 0.0;
    double fundamental = 0.0;
    for (std::size_t bin = 0; bin < power.size(); ++bin) {
        const double hz = testing::binHz(bin, blockSize, RateHz);
        if (std::abs(hz - toneHz) < 8.0 * RateHz / blockSize) fundamental += power[bin];
        if (hz >= 20.0 && hz <= 20000.0 && !nearHarmonic(hz)) alias += power[bin];
    }
    // 0.5 is the power of a sine of amplitude 1, which makes that sine 0 dBFS.
    const double aliasDbfs = 10.0 * std::log10(alias / 0.5);
    EXPECT_LT(aliasDbfs, -80.0);
    if (toneHz < 10000.0) {
        // The square's fundamental, amplitude 4/π, comes through whole.
        const double expected = 0.5 * (4.0 / std::numbers::pi) * (4.0 / std::numbers::pi);
        EXPECT_NEAR(10.0 * std::log10(fundamental / expected), 0.0, 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tones, SquareAlias, ::testing::Values(SquareCase{1193}, SquareCase{170}, SquareCase{54}));

TEST(SpeakerRenderer, ConstantSpeakerGivesItsLevelExactly)
{
    SpeakerRenderer renderer(RateHz);
    std::vector<float> out;
    const std::vector<Clocks> on{1000};
    renderer.addToggles(on, out);
    renderer.settle(TimerClockHz / 10, out);
    ASSERT_GT(out.size(), 4000u);
    EXPECT_FLOAT_EQ(out.front(), 0.0f);
    // The change at clock 1000 falls near sample 40, so by sample 100 the step's ripple must be
    // over.
    for (std::size_t i = 100; i < out.size(); ++i) ASSERT_NEAR(out[i], 1.0f, 1e-6f) << i;
}

// Dense, irregular changes as the delta modulation makes them.
std::vector<Clocks> irregularToggles(std::size_t count)
{
    // The fixed seed repeats the same list in each run. A gap of 0 puts two changes on one clock,
    // which must cancel out.
    std::mt19937 random(1234);
    std::uniform_int_distribution<Clocks> gap(0, 40);
    std::vector<Clocks> toggles;
    Clocks t = 0;
    for (std::size_t i = 0; i < count; ++i) toggles.push_back(t += gap(random));
    return toggles;
}

class BlockSize : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BlockSize, OutputDoesNotDependOnHowChangesAreCut)
{
    const std::vector<Clocks> toggles = irregularToggles(20000);
    const Clocks end = toggles.back() + TimerClockHz / 100;

    SpeakerRenderer whole(RateHz);
    std::vector<float> expected;
    whole.addToggles(toggles, expected);
    whole.settle(end, expected);

    SpeakerRenderer cut(RateHz);
    std::vector<float> actual;
    const std::span<const Clocks> all(toggles);
    for (std::size_t at = 0; at < all.size(); at += GetParam()) {
        const auto piece = all.subspan(at, std::min(GetParam(), all.size() - at));
        cut.addToggles(piece, actual);
        // Settling may go only as far as the next piece's first change, as that one is still to
        // come.
        cut.settle(at + piece.size() < all.size() ? all[at + piece.size()] : end, actual);
    }
    cut.settle(end, actual);
    // Exact equality, not nearness: the cuts must not alter even a rounding.
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockSize, ::testing::Values(1, 3, 64, 4096, 19999));

}  // namespace
}  // namespace player
