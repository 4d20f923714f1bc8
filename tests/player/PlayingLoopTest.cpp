// SPDX-License-Identifier: GPL-2.0-or-later
// The player's steps 5 to 11 on the emulated machine.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "player/PlayingLoop.h"
#include "player/WavFile.h"

namespace player {
namespace {

using testing::wavFile;

struct RateCase {
    std::uint32_t fileRateHz;
    std::uint16_t timerRateHz;
    std::uint16_t halfPeriods;
    std::uint16_t divisor;
};

class TimerSettingTable : public ::testing::TestWithParam<RateCase> {};

TEST_P(TimerSettingTable, DoublesTheRateUpTo16000)
{
    const auto header = readSoundHeader(wavFile(GetParam().fileRateHz, 8, {}));
    const TimerSetting setting = timerSettingFor(header.rateHz);
    EXPECT_EQ(setting.timerRateHz, GetParam().timerRateHz);
    EXPECT_EQ(setting.halfPeriodsPerSample, GetParam().halfPeriods);
    EXPECT_EQ(setting.divisor, GetParam().divisor);
}

INSTANTIATE_TEST_SUITE_P(Rates, TimerSettingTable,
                         ::testing::Values(RateCase{8000, 16000, 4, 74}, RateCase{11025, 22050, 4, 54},
                                           RateCase{16000, 16000, 2, 74}, RateCase{22050, 22050, 2, 54},
                                           RateCase{44100, 44100, 2, 27}, RateCase{65536 + 11025, 22050, 4, 54},
                                           RateCase{15999, 31998, 4, 37}, RateCase{1, 16384, 32768, 72},
                                           RateCase{65535, 65535, 2, 18}));

class Recorder final : public SpeakerListener {
public:
    void speakerToggles(std::span<const Clocks> times, Clocks) override
    {
        toggles.insert(toggles.end(), times.begin(), times.end());
    }
    std::vector<Clocks> toggles;
};

struct PortCase {
    std::uint8_t latchAfterBoot;
    std::uint8_t latchAtEnd;  // first read's bits 2 to 7, bits 0 and 1 clear
};

class PortAfterPlaying : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortAfterPlaying, KeepsBits2To7AsReadAndClearsBits0And1)
{
    const std::vector<std::uint8_t> samples{0, 255, 128, 3};
    Recorder recorder;
    SpeakerCircuit machine(recorder, PollTurnNs, GetParam().latchAfterBoot);
    playSamples(wavFile(22050, 8, samples), machine);
    machine.finish();
    EXPECT_EQ(machine.port61().latched(), GetParam().latchAtEnd);
    EXPECT_FALSE(machine.timer().gate());
    EXPECT_FALSE(machine.speakerOn());
    EXPECT_FALSE(recorder.toggles.empty());
}

INSTANTIATE_TEST_SUITE_P(Latches, PortAfterPlaying,
                         ::testing::Values(PortCase{0x00, 0x30}, PortCase{0x03, 0x30}, PortCase{0xCC, 0xFC},
                                           PortCase{0xC3, 0xF0}));

TEST(PlaySamples, HeaderOnlyFileProgramsTheTimerAndReleasesThePort)
{
    Recorder recorder;
    SpeakerCircuit machine(recorder);
    playSamples(wavFile(11025, 8, {}), machine);
    machine.finish();
    EXPECT_EQ(machine.timer().activeReload(), 54u) << "the gate went on with the new divisor";
    EXPECT_EQ(machine.port61().latched(), 0x30);
    EXPECT_TRUE(recorder.toggles.empty()) << "the off-value never connects the speaker";
}

// How long the emulated machine plays a 16-bit file of dataBytes bytes.
Clocks playingTime(std::size_t dataBytes)
{
    Recorder recorder;
    SpeakerCircuit machine(recorder);
    playSamples(wavFile(22050, 16, std::vector<std::uint8_t>(dataBytes, 0x80)), machine);
    return machine.now();
}

TEST(PlaySamples, OddDataLengthDropsTheLastHalfSample)
{
    // Each 16-bit sample holds two 27-clock half periods.
    EXPECT_EQ(playingTime(3), playingTime(2));
    EXPECT_NEAR(static_cast<double>(playingTime(5) - playingTime(3)), 54.0, 2.0);
}

// The speaker changes inside each of the timer's high half periods, the
// only time the speaker follows the data bit; the counter was gated on at
// the end of the first polling turn, clock 1.
std::vector<int> togglesPerHighHalf(const std::vector<Clocks>& toggles, Clocks halfClocks, int halves)
{
    constexpr Clocks gatedOn = 1;
    std::vector<int> counts;
    for (int h = 0; h < halves; h += 2) {
        const Clocks start = gatedOn + h * halfClocks;
        counts.push_back(static_cast<int>(std::count_if(
            toggles.begin(), toggles.end(), [&](Clocks t) { return t >= start && t < start + halfClocks; })));
    }
    return counts;
}

TEST(PlaySamples, WritesAboutOncePerPollingTurn)
{
    // Level 127 against a steady 128 flips the speaker with every write:
    // a 27-clock high half holds 27 / 1.372 = 19.7 turns, so 19 or 20
    // reads, of which the last one's write lands after the half; the
    // speaker may also come on with the half's start.
    Recorder recorder;
    SpeakerCircuit machine(recorder);
    playSamples(wavFile(11025, 8, std::vector<std::uint8_t>(10, 128)), machine);
    machine.finish();
    const std::vector<int> counts = togglesPerHighHalf(recorder.toggles, 27, 38);
    for (std::size_t i = 1; i < counts.size(); ++i) {
        EXPECT_GE(counts[i], 18) << "high half " << i;
        EXPECT_LE(counts[i], 21) << "high half " << i;
    }
}

TEST(PlaySamples, LevelClimbsOneStepPerWriteAndDoesNotWrapBelowZero)
{
    // From 127 to 255 takes 128 writes with the speaker on in every high
    // half; samples of 0 then bring level down to 0 and hold it there, the
    // speaker staying off: a wrap to 65535 would also keep it off, but the
    // following 1s would then never turn it on again.
    std::vector<std::uint8_t> samples(20, 255);
    samples.resize(200, 0);
    samples.resize(210, 1);
    Recorder recorder;
    SpeakerCircuit machine(recorder);
    playSamples(wavFile(22050, 8, samples), machine);
    machine.finish();

    const TimerSetting timer = timerSettingFor(22050);
    const Clocks sampleClocks = static_cast<Clocks>(timer.halfPeriodsPerSample) * timer.divisor / 2;
    const auto onesStart = std::lower_bound(recorder.toggles.begin(), recorder.toggles.end(), 200 * sampleClocks);
    const auto zerosStart = std::lower_bound(recorder.toggles.begin(), recorder.toggles.end(), 40 * sampleClocks);
    EXPECT_EQ(zerosStart, onesStart) << "silent while level rests at 0";
    EXPECT_NE(onesStart, recorder.toggles.end()) << "samples of 1 reach the speaker at once";
}

}  // namespace
}  // namespace player
