// SPDX-License-Identifier: GPL-2.0-or-later
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/Player.h"
#include "tests/data/DataFiles.h"
#include "tests/support/RecordingAudio.h"

namespace {

using data::testing::readDataFile;

// Checks the delivered sound files twice over: as bytes, field by field through the header, and as
// sound, by playing them into a recording. The listening tests call hear() for the samples, then
// judge their number, their loudness with rms() and their pitch with pitchHz(). Sample counts turn
// into seconds and hertz through this one output rate, which is twice the 11025 Hz of the files.
constexpr int OutputRateHz = 22050;

std::vector<std::int16_t> hear(const std::vector<std::uint8_t>& wav)
{
    tests::RecordingAudio recording(OutputRateHz);
    player::renderSoundFile(wav, OutputRateHz, recording);
    return recording.pcm;
}

// Squares are summed as double, because two full-scale ones of 32768 x 32768 would already
// overflow a 32-bit int. An empty stretch gives 0 instead of a division by zero.
double rms(std::span<const std::int16_t> pcm)
{
    double sum = 0.0;
    for (const std::int16_t s : pcm) sum += double(s) * s;
    return pcm.empty() ? 0.0 : std::sqrt(sum / double(pcm.size()));
}

// The pitch of a stretch of square tones, from its upward zero crossings.
double pitchHz(std::span<const std::int16_t> pcm)
{
    int crossings = 0;
    // Zero counts as the upper side, so the steps -5, 0, 5 make one crossing and not two.
    for (std::size_t i = 1; i < pcm.size(); ++i) crossings += pcm[i - 1] < 0 && pcm[i] >= 0;
    // Ten crossings in 441 samples, which last 20 ms, give 500 Hz. Over several tones the result
    // is an average, and the stretch must not be empty.
    return crossings * double(OutputRateHz) / double(pcm.size());
}

std::uint32_t le(const std::vector<std::uint8_t>& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    // Bytes are taken from the highest down: 11 2B 00 00 in hexadecimal builds up to 2B11, which
    // is 11025. The width may be at most 4.
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

enum class Line { Rising, Falling };

struct SoundCase {
    std::string file;
    double shortestSeconds, longestSeconds;
    Line line;
};

// GoogleTest finds this overload by the parameter's type and names the file in its messages.
void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.file;
}

class SoundFile : public ::testing::TestWithParam<SoundCase> {};

// The last argument names the tests: substr(8) cuts off "QUINTAR.", so the first is Extension004.
// A dot would not be allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Delivered, SoundFile,
                         ::testing::Values(SoundCase{"QUINTAR.004", 0.8, 1.2, Line::Rising},    // start
                                           SoundCase{"QUINTAR.005", 0.4, 0.99, Line::Falling},  // end
                                           SoundCase{"QUINTAR.006", 1.3, 1.7, Line::Rising},    // solved
                                           SoundCase{"QUINTAR.007", 1.3, 1.7, Line::Falling},   // lost
                                           SoundCase{"QUINTAR.008", 0.15, 0.49, Line::Falling}),
                         [](const auto& info) { return "Extension" + info.param.file.substr(8); });

TEST_P(SoundFile, IsEightBitMonoPcmAt11025HzWithThePlainHeader)
{
    const auto wav = readDataFile(GetParam().file);
    // The header is 44 bytes long, so this guards the fixed offsets read below and asks for at
    // least one sample.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF length leaves out its own tag and length field, 8 bytes together.
    EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // A format chunk of 16 bytes from offset 20 puts the data tag at 36.
    EXPECT_EQ(le(wav, 16, 4), 16u) << "fmt chunk length";
    EXPECT_EQ(le(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(le(wav, 22, 2), 1u) << "channels";
    EXPECT_EQ(le(wav, 24, 4), 11025u) << "rate";
    EXPECT_EQ(le(wav, 34, 2), 8u) << "bits per sample";
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(le(wav, 40, 4), wav.size() - 44) << "the data runs to the end of the file, as the player plays it";
    // At 0 the player's level counter would have to step below zero.
    EXPECT_EQ(std::count(wav.begin() + 44, wav.end(), 0), 0);
}

TEST_P(SoundFile, SoundsThroughoutItsIntendedLength)
{
    const SoundCase& c = GetParam();
    const auto pcm = hear(readDataFile(c.file));
    const double seconds = double(pcm.size()) / OutputRateHz;
    EXPECT_GE(seconds, c.shortestSeconds);
    EXPECT_LE(seconds, c.longestSeconds);

    // Every 50 ms but the speaker's last swing out is clearly heard: the
    // short rests between tones are no silence to the ear.
    const std::size_t window = OutputRateHz / 20;
    // The last 441 samples, 20 ms, are left out as the speaker's swing out.
    const std::size_t heard = pcm.size() - OutputRateHz / 50;
    for (std::size_t at = 0; at + window <= heard; at += window) {
        EXPECT_GT(rms(std::span(pcm).subspan(at, window)), 1000.0) << "quiet at " << double(at) / OutputRateHz << " s";
    }
}

TEST_P(SoundFile, RisesOrFallsAsItsMomentWants)
{
    const SoundCase& c = GetParam();
    const auto pcm = hear(readDataFile(c.file));
    const std::size_t fifth = pcm.size() / 5;
    const double first = pitchHz(std::span(pcm).first(fifth));
    // The closing fifth ends 20 ms before the end, so the swing out does not distort the pitch.
    const double last = pitchHz(std::span(pcm).subspan(pcm.size() - OutputRateHz / 50 - fifth, fifth));
    // From an opening pitch of 500 Hz, a rising sound must end above 600 Hz and a falling one
    // below about 455 Hz.
    if (c.line == Line::Rising)
        EXPECT_GT(last, first * 1.2);
    else
        EXPECT_LT(last, first / 1.1);
}

}  // namespace
