// The whole player: parameters, exit statuses and what reaches the audio
// output, bad input included.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "player/Player.h"

namespace player {
namespace {

using testing::ScratchFolder;
using testing::wavFile;

class FakeAudio final : public AudioSink {
public:
    explicit FakeAudio(int rateHz) : rateHz_(rateHz) {}
    int open() override
    {
        ++opened;
        return rateHz_;
    }
    void play(std::span<const std::int16_t> samples) override { played += samples.size(); }
    void finish() override { ++finished; }

    int opened = 0;
    int finished = 0;
    std::size_t played = 0;

private:
    int rateHz_;
};

std::vector<std::uint8_t> randomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

struct StatusCase {
    const char* what;
    // Written as SOUND.004 unless empty; the parameter is SOUND.004 then.
    std::vector<std::uint8_t> file;
    int status;
};

std::vector<StatusCase> statusCases()
{
    std::vector<std::uint8_t> rateZero = wavFile(0x10000, 8, std::vector<std::uint8_t>(100, 200));
    std::vector<std::uint8_t> randomHeader = randomBytes(44 + 200, 7);
    randomHeader[25] = 0x80;  // a rate of at least 32768 Hz keeps the run short
    std::vector<std::uint8_t> cutHeader = wavFile(11025, 8, {});
    cutHeader.pop_back();
    return {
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
    ScratchFolder folder;
    const std::vector<std::string> parameters{folder.write("SOUND.004", GetParam().file), "ignored"};
    FakeAudio audio(48000);
    EXPECT_EQ(runPlayer(parameters, audio), GetParam().status) << GetParam().what;
    const bool played = GetParam().status == 0;
    EXPECT_EQ(audio.opened, played ? 1 : 0);
    EXPECT_EQ(audio.finished, played ? 1 : 0);
    EXPECT_EQ(audio.played > 0, played);
}

INSTANTIATE_TEST_SUITE_P(Files, ExitStatus, ::testing::ValuesIn(statusCases()));

TEST(RunPlayer, StatusOneWithoutParameterOrOpenableFile)
{
    ScratchFolder folder;
    FakeAudio audio(48000);
    const std::vector<std::vector<std::string>> cases{
        {}, {folder.path("MISSING.004")}, {folder.path("")}, {std::string(10000, 'x')}, {folder.path("SOUND")}};
    for (const auto& parameters : cases) EXPECT_EQ(runPlayer(parameters, audio), 1);
    EXPECT_EQ(audio.opened, 0);
}

TEST(RunPlayer, StatusTwoForAnEmptyFile)
{
    ScratchFolder folder;
    FakeAudio audio(48000);
    EXPECT_EQ(runPlayer(std::vector<std::string>{folder.write("EMPTY.004", {})}, audio), 2);
    EXPECT_EQ(audio.opened, 0);
}

TEST(RunPlayer, NameWithoutDotOpensTheWavFile)
{
    ScratchFolder folder;
    folder.write("SOUND.wav", wavFile(44100, 8, std::vector<std::uint8_t>(441, 255)));
    FakeAudio audio(48000);
    EXPECT_EQ(runPlayer(std::vector<std::string>{folder.path("SOUND")}, audio), 0);
    // 10 ms of sound, the kernel's delay and the cone's ring-out.
    EXPECT_GT(audio.played, 480u);
}

TEST(RunPlayer, EndsNormallyWithoutAudioDevice)
{
    ScratchFolder folder;
    FakeAudio audio(0);
    EXPECT_EQ(runPlayer(std::vector<std::string>{folder.write("SOUND.004",
                                                              wavFile(11025, 8, std::vector<std::uint8_t>{1, 2, 3}))},
                        audio),
              0);
    EXPECT_EQ(audio.opened, 1);
    EXPECT_EQ(audio.played, 0u);
}

}  // namespace
}  // namespace player
