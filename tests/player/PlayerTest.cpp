// SPDX-License-Identifier: GPL-2.0-or-later
// The whole player: parameters, exit statuses and what reaches the audio
// output, bad input included.
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "player/Player.h"
#include "tests/support/RecordingAudio.h"

namespace player {
namespace {

using testing::MemoryFiles;
using testing::wavFile;

// The generator is seeded with a constant by its callers, so the same bytes come back on every run
// and a failing case can be repeated. Each byte is the low 8 bits of one 32-bit draw.
std::vector<std::uint8_t> randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

struct StatusCase {
    const char* what;
    std::vector<std::uint8_t> file;
    // Expected return of runPlayer: 0 when the sound is played, 2 when the file opens but is
    // refused. FollowsTheFile also derives from it whether the output must have been opened.
    int status;
};

std::vector<StatusCase> statusCases()
{
    // 0x10000 is a nonzero 32-bit rate whose low 16 bits are 0, so this file passes only a check
    // made before the rate is cut to 16 bits; status 2 shows that the cut value counts.
    std::vector<std::uint8_t> rateZero = wavFile(0x10000, 8, std::vector<std::uint8_t>(100, 200));
    std::vector<std::uint8_t> randomHeader = randomBytes(44 + 200, 7);
    // Byte 25 is the high byte of the rate's low 16 bits, so 0x80 there gives 0x8000 or more, and
    // the 200 bytes after the header last about 6 ms at most.
    randomHeader[25] = 0x80;  // a rate of at least 32768 Hz keeps the run short
    std::vector<std::uint8_t> cutHeader = wavFile(11025, 8, {});
    cutHeader.pop_back();
    return {
        {"empty", {}, 2},
        {"header only", wavFile(11025, 8, {}), 0},
        {"a short 16-bit sound", wavFile(22050, 16, std::vector<std::uint8_t>(401, 0x90)), 0},
        {"random bytes", randomHeader, 0},
        {"rate 0 in the low 16 bits", rateZero, 2},
        {"header cut at 43 bytes", cutHeader, 2},
        {"one byte", {0x52}, 2},
        {"random bytes shorter than a header", randomBytes(30, 9), 2},
    };
}

class ExitStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, FollowsTheFile)
{
    MemoryFiles files;
    files.add("SOUND.004", GetParam().file);
    // The second parameter must change neither the file that is opened nor the status.
    const std::vector<std::string> parameters{"SOUND.004", "ignored"};
    tests::RecordingAudio audio(48000);
    EXPECT_EQ(runPlayer(parameters, files, audio), GetParam().status) << GetParam().what;
    const bool played = GetParam().status == 0;
    EXPECT_EQ(audio.opened, played ? 1 : 0);
    EXPECT_EQ(audio.finished, played ? 1 : 0);
    // This holds for the header-only file too: its status is 0, so some output has to arrive
    // although it carries no samples.
    EXPECT_EQ(audio.played > 0, played);
}

INSTANTIATE_TEST_SUITE_P(Files, ExitStatus, ::testing::ValuesIn(statusCases()));

TEST(RunPlayer, StatusOneWithoutParameterOrOpenableFile)
{
    MemoryFiles files;
    tests::RecordingAudio audio(48000);
    const std::vector<std::vector<std::string>> cases{{}, {"MISSING.004"}, {"SOUND"}};
    for (const auto& parameters : cases) EXPECT_EQ(runPlayer(parameters, files, audio), 1);
    // The count runs on over all three cases: 0 for the empty list, then one failed attempt for
    // each of the two names.
    EXPECT_EQ(files.opened, 2) << "without a parameter nothing is opened";
    EXPECT_EQ(audio.opened, 0);
}

// What the header decides is decided before the rest is read: a file of
// 4 GiB costs the player no more than its first 44 bytes.
struct HugeCase {
    const char* what;
    std::uint32_t rateHz;
    std::uint16_t bits;
    // Length of the whole file, header included; 64 bits wide because one case is 0x100000000, one
    // more than 32 bits can hold.
    std::uint64_t length;
};

class HugeFile : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugeFile, IsRefusedAfterItsHeader)
{
    MemoryFiles files;
    files.addSparse("HUGE.004", wavFile(GetParam().rateHz, GetParam().bits, {}), GetParam().length);
    tests::RecordingAudio audio(48000);
    EXPECT_EQ(runPlayer(std::vector<std::string>{"HUGE.004"}, files, audio), 2) << GetParam().what;
    // Reading even one sample byte before the refusal would break this bound.
    EXPECT_LE(files.bytesRead, HeaderBytes);
    EXPECT_EQ(audio.opened, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, HugeFile,
                         ::testing::Values(HugeCase{"rate 0, 4 GiB less a byte", 0, 8, 0xFFFFFFFFu},
                                           HugeCase{"longer than a 32-bit count", 11025, 8, 0x100000000u},
                                           // 8-bit samples at 1 Hz: a day and a second of sound
                                           HugeCase{"a day of sound at 1 Hz", 1, 8, HeaderBytes + 86401},
                                           HugeCase{"27 hours of 8-bit sound at 44100 Hz", 44100, 8, 0xFFFFFFFFu}));

// A sound of 4 GiB less a byte, 13.5 hours of 16-bit sound at 44100 Hz,
// plays from its first piece on; what has not been played is not read.
TEST(RunPlayer, ReadsALongSoundOnlyAsItPlays)
{
    MemoryFiles files;
    // 0xFFFFFFFF bytes at 88200 bytes a second are about 48700 s, under a day. The same length in
    // 8-bit samples lasts twice as long and is among the refused HugeFile cases.
    files.addSparse("LONG.004", wavFile(44100, 16, {}), 0xFFFFFFFFu);
    tests::RecordingAudio audio(48000, tests::RecordingAudio::Samples::Counted);
    audio.stopAfter = 3;
    EXPECT_EQ(runPlayer(std::vector<std::string>{"LONG.004"}, files, audio), 0);
    EXPECT_EQ(audio.blocks, 3u);
    EXPECT_LE(files.bytesRead, HeaderBytes + PieceBytes);
}

TEST(RunPlayer, PlaysASoundOfJustUnderADay)
{
    MemoryFiles files;
    // One byte per second makes 86399 s, one second short of a day; the HugeFile case with 86401
    // data bytes is refused. Stopping at the third block spares the test from rendering some 4.1
    // thousand million output samples.
    files.add("SLOW.004", wavFile(1, 8, std::vector<std::uint8_t>(86399, 200)));
    tests::RecordingAudio audio(48000);
    audio.stopAfter = 3;
    EXPECT_EQ(runPlayer(std::vector<std::string>{"SLOW.004"}, files, audio), 0);
    EXPECT_EQ(audio.blocks, 3u);
}

TEST(RunPlayer, NameWithoutDotOpensTheWavFile)
{
    MemoryFiles files;
    // Stored under the full name alone, so status 0 requires the ending to be added to the
    // parameter. 441 samples at 44100 Hz last 10 ms, which is 480 samples at the output's 48000
    // Hz.
    files.add("SOUND.wav", wavFile(44100, 8, std::vector<std::uint8_t>(441, 255)));
    tests::RecordingAudio audio(48000);
    EXPECT_EQ(runPlayer(std::vector<std::string>{"SOUND"}, files, audio), 0);
    // 10 ms of sound, the kernel's delay and the cone's ring-out.
    EXPECT_GT(audio.played, 480u);
}

TEST(RunPlayer, EndsNormallyWithoutAudioOutput)
{
    MemoryFiles files;
    files.add("SOUND.004", wavFile(11025, 8, std::vector<std::uint8_t>{1, 2, 3}));
    // Rate 0 stands for a missing output: it is still asked to open once, and the run ends with
    // status 0.
    tests::RecordingAudio audio(0);
    EXPECT_EQ(runPlayer(std::vector<std::string>{"SOUND.004"}, files, audio), 0);
    EXPECT_EQ(audio.opened, 1);
    EXPECT_EQ(audio.played, 0u);
}

TEST(RunPlayer, StopsAtOnceWhenTheOutputTakesNoMore)
{
    MemoryFiles files;
    files.add("LONG.004", wavFile(11025, 8, std::vector<std::uint8_t>(11025 * 60, 90)));
    tests::RecordingAudio audio(48000);
    audio.stopAfter = 2;
    EXPECT_EQ(runPlayer(std::vector<std::string>{"LONG.004"}, files, audio), 0);
    EXPECT_EQ(audio.blocks, 2u) << "nothing more is offered after the refusal";
    // 4800 samples are 100 ms, out of a sound that lasts 60 s.
    EXPECT_LT(audio.played, 48000u / 10);
    // The output is finished after a refusal as well, just as after a sound played to its end.
    EXPECT_EQ(audio.finished, 1);
}

// Silence never moves the speaker; it still reaches the output in blocks of
// a few milliseconds, each a chance to stop, and never as one long block.
TEST(RunPlayer, SilenceComesInSmallBlocksAndStopsAtOnce)
{
    for (const auto& [what, bits] : {std::pair{"8-bit 0x00", 8}, std::pair{"16-bit digital silence", 16}}) {
        MemoryFiles files;
        files.add("QUIET.004", wavFile(11025, static_cast<std::uint16_t>(bits),
                                       std::vector<std::uint8_t>(11025 * 60 * bits / 8, 0)));
        tests::RecordingAudio whole(48000, tests::RecordingAudio::Samples::Counted);
        EXPECT_EQ(runPlayer(std::vector<std::string>{"QUIET.004"}, files, whole), 0) << what;
        // 60 s would be 2880000 samples; the bound of 59 s leaves room at the end but catches
        // silence that is skipped.
        EXPECT_GT(whole.played, 48000u * 59) << what;
        EXPECT_LE(whole.largestBlock, 48000u / 50) << what << ": at most 20 ms at once";
        tests::RecordingAudio stopped(48000, tests::RecordingAudio::Samples::Counted);
        stopped.stopAfter = 2;
        EXPECT_EQ(runPlayer(std::vector<std::string>{"QUIET.004"}, files, stopped), 0) << what;
        EXPECT_LT(stopped.played, 48000u / 10) << what;
    }
}

TEST(PlaySoundFile, PlaysBytesInMemoryAsTheLoadedFile)
{
    const std::vector<std::uint8_t> file = wavFile(22050, 16, std::vector<std::uint8_t>(400, 0x90));
    MemoryFiles files;
    files.add("SOUND.004", file);
    tests::RecordingAudio fromFile(48000);
    tests::RecordingAudio fromMemory(48000);
    EXPECT_EQ(runPlayer(std::vector<std::string>{"SOUND.004"}, files, fromFile), 0);
    EXPECT_EQ(playSoundFile(file, fromMemory), 0);
    EXPECT_EQ(fromMemory.played, fromFile.played);
    tests::RecordingAudio refused(48000);
    // The earlier file, header and all, serves as sample data here, so there is plenty to play and
    // the rate of 0 is what brings the refusal.
    EXPECT_EQ(playSoundFile(wavFile(0, 8, file), refused), 2);
    EXPECT_EQ(refused.opened, 0);
}

}  // namespace
}  // namespace player
