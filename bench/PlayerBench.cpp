// SPDX-License-Identifier: GPL-2.0-or-later
// How fast the speaker player turns a sound file into what is heard: the
// emulated polling loop, the band-limited rendering and the speaker model.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <benchmark/benchmark.h>

#include "player/Player.h"
#include "player/PlayingLoop.h"
#include "player/SpeakerCircuit.h"
#include "tests/support/RecordingAudio.h"

namespace {

constexpr std::uint32_t FileRateHz = 11025;
constexpr int OutputRateHz = 48000;
constexpr double FileSeconds = 2.0;

// A 2-second 8-bit file: a 440 Hz tone sweeping in loudness, so the delta
// modulation works as hard as on a real sound.
std::vector<std::uint8_t> soundFile()
{
    const auto samples = static_cast<std::uint32_t>(FileRateHz * FileSeconds);
    std::vector<std::uint8_t> file(44, 0);
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(24, FileRateHz, 4);
    put(34, 8, 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / FileRateHz;
        const double loudness = 0.5 + 0.5 * std::sin(std::numbers::pi * t);
        file.push_back(
            static_cast<std::uint8_t>(128.0 + 120.0 * loudness * std::sin(2.0 * std::numbers::pi * 440.0 * t)));
    }
    return file;
}

void BM_RenderSoundFile(benchmark::State& state)
{
    const std::vector<std::uint8_t> file = soundFile();
    for (auto _ : state) {
        tests::RecordingAudio sink(OutputRateHz, tests::RecordingAudio::Samples::Counted);
        player::renderSoundFile(file, OutputRateHz, sink);
        benchmark::DoNotOptimize(sink.played);
    }
    // Reported as "audio_seconds_per_second": how many times real time.
    state.counters["audio_seconds_per_second"] =
        benchmark::Counter(FileSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderSoundFile)->Unit(benchmark::kMillisecond);

class CountingListener final : public player::SpeakerListener {
public:
    void speakerToggles(std::span<const player::Clocks> toggleTimes, player::Clocks) override
    {
        toggles += toggleTimes.size();
    }
    std::size_t toggles = 0;
};

// The emulated machine alone: the polling loop, the timer and the port.
void BM_EmulateSoundFile(benchmark::State& state)
{
    const std::vector<std::uint8_t> file = soundFile();
    std::size_t toggles = 0;
    for (auto _ : state) {
        CountingListener listener;
        player::SpeakerCircuit machine(listener);
        player::playSamples(file, machine);
        machine.finish();
        toggles = listener.toggles;
    }
    state.counters["speaker_changes"] = static_cast<double>(toggles);
    state.counters["audio_seconds_per_second"] =
        benchmark::Counter(FileSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EmulateSoundFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
