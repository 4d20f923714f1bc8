// SPDX-License-Identifier: GPL-2.0-or-later
// The player's output for the game's own sounds and a few made-up ones,
// checked against what was recorded from it: any change to the emulation or
// the rendering that is meant to be faster must not change a single write of
// the speaker or a single sample heard.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "player/Player.h"
#include "player/PlayingLoop.h"
#include "player/SpeakerRenderer.h"
#include "tests/support/RecordingAudio.h"

namespace player {
namespace {

// FNV-1a over the values' bytes, lowest byte first.
class Fingerprint {
public:
    // Feeds exactly sizeof(Value) bytes into the hash, so the type's width counts as well as the
    // number: 5 as 16 bits and 5 as 32 bits give different hashes. Changing the width of Clocks
    // would therefore change every recorded toggle hash.
    template <class Value>
    void add(Value value)
    {
        const auto bits = static_cast<std::uint64_t>(value);
        // Shifting instead of reading memory makes the result the same on any byte order: 0x1234
        // as 16 bits goes in as 34h, then 12h. A negative value is sign-extended above, but the
        // loop stops before the added bytes.
        for (std::size_t i = 0; i < sizeof(Value); ++i) {
            hash_ ^= (bits >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3u;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// Filled by position, both in record() and in the table of recorded cases, so the order of the
// fields must stay the same in all three places.
struct Recording {
    std::size_t toggles;
    std::uint64_t toggleHash;
    // The machine's time after finish(). Like the toggles, it comes from a machine that is not
    // told the output rate.
    Clocks end;
    std::uint64_t positionHash;
    std::size_t samples;
    std::uint64_t pcmHash;
};

// The speaker's changes and the renderer's speaker positions made from them,
// before the speaker model's rounding to 16 bits can hide a difference.
class TogglePrint final : public SpeakerListener {
public:
    explicit TogglePrint(int outputRateHz) : renderer_(outputRateHz) {}
    // The prints run on from call to call, so the toggle hash depends on the times and their
    // order, not on how they are split into blocks.
    void speakerToggles(std::span<const Clocks> times, Clocks settledUntil) override
    {
        for (const Clocks t : times) print.add(t);
        count += times.size();
        // The block's toggles go to the renderer before it settles up to settledUntil, and both
        // steps share one buffer, hashed afterwards in order.
        renderer_.addToggles(times, positions_);
        renderer_.settle(settledUntil, positions_);
        for (const float p : positions_) {
            std::uint32_t bits = 0;
            // The float's bit pattern is hashed, since add() would convert the number itself to an
            // integer and turn 0.25 and 0.75 both into 0.
            std::memcpy(&bits, &p, sizeof bits);
            positionPrint.add(bits);
        }
        // Emptied so that the next block does not hash these positions a second time.
        positions_.clear();
    }
    Fingerprint print;
    Fingerprint positionPrint;
    std::size_t count = 0;

private:
    SpeakerRenderer renderer_;
    std::vector<float> positions_;
};

// Plays the file twice: first on a machine of its own to print toggles and positions, then through
// renderSoundFile() for the samples, both at the same output rate.
Recording record(const std::vector<std::uint8_t>& file, int outputRateHz)
{
    TogglePrint toggles(outputRateHz);
    SpeakerCircuit machine(toggles);
    playSamples(file, machine);
    // Must come before the prints are read, because toggles arrive in blocks and the last ones may
    // still be waiting.
    machine.finish();
    tests::RecordingAudio audio(outputRateHz);
    renderSoundFile(file, outputRateHz, audio);
    Fingerprint pcmPrint;
    for (const std::int16_t s : audio.pcm) pcmPrint.add(static_cast<std::uint16_t>(s));
    return {toggles.count,    toggles.print.value(), machine.now(), toggles.positionPrint.value(),
            audio.pcm.size(), pcmPrint.value()};
}

// A file that cannot be opened gives an empty vector, not an error; the size check in the test
// catches it.
std::vector<std::uint8_t> gameSound(const std::string& name)
{
    std::ifstream in(std::filesystem::path(QUINTARA_DATA_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double sine(double hz, std::size_t i, std::uint32_t rateHz)
{
    return std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rateHz);
}

std::vector<std::uint8_t> sineFile8(std::uint32_t rateHz, double hz, std::size_t count)
{
    std::vector<std::uint8_t> data(count);
    // Values stay within 28 to 228, so the cast to a byte never wraps.
    for (std::size_t i = 0; i < count; ++i)
        data[i] = static_cast<std::uint8_t>(std::lround(128.0 + 100.0 * sine(hz, i, rateHz)));
    return testing::wavFile(rateHz, 8, data);
}

std::vector<std::uint8_t> squareFile8(std::uint32_t rateHz, std::size_t halfSamples, std::size_t count)
{
    std::vector<std::uint8_t> data(count);
    // Starts with the low half. With halfSamples 25 at 22050 Hz a period is 50 samples, a tone of
    // 441 Hz. halfSamples must not be 0.
    for (std::size_t i = 0; i < count; ++i) data[i] = (i / halfSamples) % 2 == 0 ? 30 : 230;
    return testing::wavFile(rateHz, 8, data);
}

// Signed 16-bit words: the player takes their high bytes as they are.
std::vector<std::uint8_t> sineFile16(std::uint32_t rateHz, double hz, std::size_t count)
{
    std::vector<std::uint8_t> data;
    for (std::size_t i = 0; i < count; ++i) {
        // Going through int16_t keeps the two's complement pattern: the peak 20000 becomes 4E20h
        // and the trough −20000 becomes B1E0h, stored low byte first.
        const auto word =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(20000.0 * sine(hz, i, rateHz))));
        data.push_back(static_cast<std::uint8_t>(word));
        data.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return testing::wavFile(rateHz, 16, data);
}

// Unsigned 12-bit values in 16-bit words.
std::vector<std::uint8_t> sineFile12(std::uint32_t rateHz, double hz, std::size_t count)
{
    std::vector<std::uint8_t> data;
    for (std::size_t i = 0; i < count; ++i) {
        // Ranges from 248 to 3848, inside the 12 bits' 0 to 4095. Of these the player takes bits 4
        // to 11, so 3848 (F08h) plays as F0h.
        const auto word = static_cast<std::uint16_t>(std::lround(2048.0 + 1800.0 * sine(hz, i, rateHz)));
        data.push_back(static_cast<std::uint8_t>(word));
        data.push_back(static_cast<std::uint8_t>(word >> 8));
    }
    return testing::wavFile(rateHz, 12, data);
}

// Only the file grows; the length fields in its header still give the size without the extra byte.
std::vector<std::uint8_t> oddLength(std::vector<std::uint8_t> file)
{
    file.push_back(0x7F);
    return file;
}

struct RecordedCase {
    const char* name;
    std::vector<std::uint8_t> file;
    int outputRateHz;
    Recording recorded;
};

// Called while the tests are being registered, so the game's files are read and the waves built
// before the first test runs.
std::vector<RecordedCase> recordedCases()
{
    // Recorded from the player as first written, which read the whole file
    // before it played.
    return {
        {"start",
         gameSound("QUINTAR.004"),
         48000,
         {146304, 0x78AA7F642AAB776Du, 1238951, 0x1A790C2A9104D8F8u, 50802, 0xF7A373E87B05C4F3u}},
        {"end",
         gameSound("QUINTAR.005"),
         48000,
         {134700, 0x05BA7F3D7139C323u, 940656, 0xCE473B8B39A0F7FCu, 38802, 0x459CB0D48B94C9B2u}},
        {"solved",
         gameSound("QUINTAR.006"),
         48000,
         {142216, 0x154F32CEB1DDE0BBu, 1725167, 0xB50A06A6E49C1D1Cu, 70361, 0x929AFC71BEC4EC5Cu}},
        {"lost",
         gameSound("QUINTAR.007"),
         44100,
         {352794, 0x3286671A8C24BB06u, 1858440, 0x1A87970AE6C025C9u, 69570, 0xD5F68A4650D34960u}},
        {"game over",
         gameSound("QUINTAR.008"),
         48000,
         {52532, 0x2DD55C9676547714u, 424415, 0x95C4E7C8329F35D8u, 18034, 0xDD5DAF574820F4B7u}},
        {"sine 8 bit",
         sineFile8(11025, 1000.0, 3000),
         48000,
         {76826, 0xE683B91037489771u, 323976, 0x08F3AC51FFDF29B9u, 13994, 0x4F0707AD3C01B7B2u}},
        {"square 8 bit",
         squareFile8(22050, 25, 6000),
         48000,
         {92188, 0x000FAE855EB274BFu, 323976, 0x891FDBEBC0120D3Cu, 13994, 0x9F67804DCD8FDE1Au}},
        {"sine 16 bit",
         sineFile16(44100, 440.0, 8000),
         48000,
         {60794, 0x245A0F15DF7EAE0Au, 215990, 0x8DB63C4154C64A0Eu, 9649, 0xA860B8E277856F79u}},
        {"sine 12 bit",
         sineFile12(8000, 300.0, 2000),
         48000,
         {104564, 0x1EBC2861884860DFu, 295966, 0x4FBBDF83F9F87DB3u, 12867, 0x2C3F2D0B5DED983Fu}},
        {"sine at 8000 Hz out",
         sineFile8(8000, 700.0, 2000),
         8000,
         {79910, 0x352E9075615BDC98u, 295966, 0xF8ACD11BD0EE0561u, 2145, 0x447D6EE4D4594470u}},
        // Over two of the pieces the data is read in, ending in half a sample.
        {"16 bit over pieces",
         oddLength(sineFile16(44100, 440.0, PieceBytes + 20000)),
         48000,
         {7746446, 0x625A03BB5D599885u, 27539990, 0xE21701B0481FE059u, 1108855, 0xD8D77524CAF56021u}},
        {"sine at 44100 Hz in and out",
         sineFile8(44100, 2500.0, 8000),
         44100,
         {11742, 0x9B707CF8D189F34Eu, 215990, 0xB38CE71B2F3383D6u, 8865, 0x1FC162B4CFD6729Au}},
    };
}

class RecordedOutput : public ::testing::TestWithParam<RecordedCase> {};

TEST_P(RecordedOutput, MatchesTheRecording)
{
    const RecordedCase& c = GetParam();
    // Stops this case when a game file is missing or holds no more than the 44-byte header,
    // instead of comparing hashes of nothing.
    ASSERT_GT(c.file.size(), 44u) << c.name;
    const Recording now = record(c.file, c.outputRateHz);
    // These checks go on after a failure and follow the chain from toggles to positions to
    // samples, so the first one that fails shows the stage where the difference begins.
    EXPECT_EQ(now.toggles, c.recorded.toggles) << c.name;
    EXPECT_EQ(now.toggleHash, c.recorded.toggleHash) << c.name;
    EXPECT_EQ(now.end, c.recorded.end) << c.name;
    EXPECT_EQ(now.positionHash, c.recorded.positionHash) << c.name;
    EXPECT_EQ(now.samples, c.recorded.samples) << c.name;
    EXPECT_EQ(now.pcmHash, c.recorded.pcmHash) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Sounds, RecordedOutput, ::testing::ValuesIn(recordedCases()),
                         [](const ::testing::TestParamInfo<RecordedCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "sine 8 bit" becomes "sine_8_bit"; two cases must not end up
                                 // with the same name. The cast is needed because isalnum is
                                 // undefined for negative char values.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace player
