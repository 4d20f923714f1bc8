// SPDX-License-Identifier: GPL-2.0-or-later
// The sound file: its name, its loading and the values read from it.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "player/WavFile.h"

namespace player {
namespace {

using testing::MemoryFiles;
using testing::wavFile;

// Checks how a sound parameter becomes a file name, and how the bytes of a sound file become a
// rate, a depth, 8-bit values and a load status. Three tables of cases drive functions that take
// plain values, while the loading test goes through an in-memory file. A dot anywhere in the
// parameter, even in a folder name as in dir.d/SOUND, keeps .wav from being added. The tests share
// no state, so their order does not matter.
struct NameCase {
    std::string parameter;
    std::string name;
};

class SoundFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SoundFileName, AppendsWavOnlyWithoutAnyDot)
{
    EXPECT_EQ(soundFileName(GetParam().parameter), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Names, SoundFileName,
                         ::testing::Values(NameCase{"SOUND", "SOUND.wav"}, NameCase{"..\\SOUND", "..\\SOUND"},
                                           NameCase{"C:\\GAMES\\QUINTAR.006", "C:\\GAMES\\QUINTAR.006"},
                                           NameCase{"dir.d/SOUND", "dir.d/SOUND"}, NameCase{"SOUND.", "SOUND."},
                                           NameCase{"sound.WAV", "sound.WAV"},
                                           NameCase{std::string(10000, 'x'), std::string(10000, 'x') + ".wav"}));

struct ValueCase {
    std::uint8_t bits;
    std::array<std::uint8_t, 2> bytes;
    std::uint8_t value;
    std::size_t step;
};

class SampleValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SampleValue, TakesTheBitsTheDepthSays)
{
    EXPECT_EQ(sampleValue(GetParam().bytes.data(), GetParam().bits), GetParam().value);
    EXPECT_EQ(sampleBytes(GetParam().bits), GetParam().step);
}

// The low byte comes first, so {0xF0, 0x0A} is the word 0AF0h; dropping its low four bits and
// keeping the next eight gives AFh. Likewise {0x0F, 0xF5} is F50Fh and gives 50h, without the top
// digit F.
INSTANTIATE_TEST_SUITE_P(Depths, SampleValue,
                         ::testing::Values(ValueCase{8, {0x00, 0xFF}, 0x00, 1}, ValueCase{8, {0xFF, 0x00}, 0xFF, 1},
                                           // the high byte unchanged: a negative 16-bit sample gives a high value
                                           ValueCase{16, {0x34, 0x80}, 0x80, 2}, ValueCase{16, {0xFF, 0x7F}, 0x7F, 2},
                                           // bits 4 to 11 of the word 0A F0h
                                           ValueCase{12, {0xF0, 0x0A}, 0xAF, 2}, ValueCase{12, {0x0F, 0xF5}, 0x50, 2},
                                           // any other depth plays bytes
                                           ValueCase{24, {0x12, 0x34}, 0x12, 1}, ValueCase{4, {0x99, 0x00}, 0x99, 1}));

TEST(SoundHeader, TakesTheLowHalfOfTheRateAndTheLowByteOfTheDepth)
{
    // The sum is 76561, which does not fit in 16 bits; its low half is 11025 again.
    std::vector<std::uint8_t> file = wavFile(65536 + 11025, 16, {});
    file[35] = 0x01;  // depth field 0110h: only its low byte counts
    EXPECT_EQ(readSoundHeader(file).rateHz, 11025);
    EXPECT_EQ(readSoundHeader(file).bitsPerSample, 16);
}

// The data comes in pieces of a whole number of chunks, all of it, and never
// more than a piece at a time is read ahead.
TEST(SoundData, ReadsTheWholeFileInPiecesBeyondManyChunks)
{
    std::vector<std::uint8_t> bytes =
        wavFile(11025, 8, std::vector<std::uint8_t>(2 * PieceBytes + 3 * ReadChunkBytes + 17));
    for (std::size_t i = HeaderBytes; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    MemoryFiles files;
    files.add("BIG.004", bytes);
    const std::unique_ptr<SoundFileReader> file = files.open("BIG.004");
    std::vector<std::uint8_t> read = readHeader(*file);
    EXPECT_EQ(read.size(), HeaderBytes);
    SoundData data(*file, bytes.size() - HeaderBytes);
    for (std::span<const std::uint8_t> piece = data.next(); !piece.empty(); piece = data.next()) {
        EXPECT_LE(piece.size(), PieceBytes);
        EXPECT_EQ(files.bytesRead, read.size() + piece.size()) << "read as it is played";
        read.insert(read.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(read, bytes);
}

// A file that is shorter than its length said (it shrank since it was
// opened) plays zeros for the rest.
TEST(SoundData, MissingBytesAreZeros)
{
    const std::vector<std::uint8_t> bytes(ReadChunkBytes + 5, 0x55);
    MemoryReader shorter(bytes);
    SoundData data(shorter, PieceBytes + 3);
    const std::span<const std::uint8_t> first = data.next();
    ASSERT_EQ(first.size(), PieceBytes);
    EXPECT_EQ(std::count(first.begin(), first.end(), 0x55), static_cast<std::ptrdiff_t>(bytes.size()));
    EXPECT_EQ(std::count(first.begin(), first.end(), 0), static_cast<std::ptrdiff_t>(PieceBytes - bytes.size()));
    const std::span<const std::uint8_t> last = data.next();
    EXPECT_EQ(std::vector<std::uint8_t>(last.begin(), last.end()), std::vector<std::uint8_t>(3, 0));
    EXPECT_TRUE(data.next().empty());
}

struct StatusCase {
    const char* what;
    std::vector<std::uint8_t> header;
    // Given apart from the header and 64 bits wide, so that a case can claim 4 GiB without holding
    // the bytes.
    std::uint64_t length;
    int status;
};

class SoundFileStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(SoundFileStatus, FollowsTheLengthAndTheHeader)
{
    EXPECT_EQ(soundFileStatus(GetParam().header, GetParam().length), GetParam().status) << GetParam().what;
}

// 0xFFFFFFFF bytes of 16-bit sound at 65535 Hz last about 32768 seconds, well under the 86400 of a
// day, so the 4 GiB case, one byte longer, is refused for its length and not its duration.
INSTANTIATE_TEST_SUITE_P(
    Files, SoundFileStatus,
    ::testing::Values(
        StatusCase{"empty", {}, 0, StatusNoBlock},
        StatusCase{"43 bytes", std::vector<std::uint8_t>(43, 1), 43, StatusNoBlock},
        StatusCase{"header only", wavFile(11025, 8, {}), HeaderBytes, 0},
        StatusCase{"rate 65536 is rate 0", wavFile(65536, 8, {}), 1000, StatusNoBlock},
        StatusCase{"4 GiB less a byte of 16-bit sound at 65535 Hz", wavFile(65535, 16, {}), 0xFFFFFFFFu, 0},
        StatusCase{"4 GiB", wavFile(65535, 16, {}), 0x100000000u, StatusNoBlock},
        // 86400 samples of 2 bytes at 1 Hz: a whole day
        StatusCase{"a day of 16-bit sound at 1 Hz", wavFile(1, 16, {}), HeaderBytes + 2 * 86400, StatusNoBlock},
        StatusCase{"a second less", wavFile(1, 16, {}), HeaderBytes + 2 * 86399, 0}));

}  // namespace
}  // namespace player
