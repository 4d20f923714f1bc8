// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as the speaker player's sound file, played on the emulated PC:
// the player ends with one of its exit statuses, touches the audio output
// only in a normal run, and renders no more sound than the file holds.
//
// The file is cut to at most PlayedSeconds of sound so that a run stays short.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "player/Player.h"
#include "player/WavFile.h"
#include "tests/support/RecordingAudio.h"

namespace {

constexpr double PlayedSeconds = 0.01;
constexpr int OutputRateHz = 8000;
// The ring-out after the last sample and the renderer's kernel, with room to spare.
constexpr double TailSeconds = 0.05;

void require(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> file(data, size);
    double seconds = 0;
    if (size >= player::HeaderBytes) {
        const player::SoundHeader header = player::readSoundHeader(file);
        const std::size_t step = player::sampleBytes(header.bitsPerSample);
        const std::size_t samples =
            std::min((size - player::HeaderBytes) / step, static_cast<std::size_t>(header.rateHz * PlayedSeconds));
        file = file.first(player::HeaderBytes + samples * step);
        if (header.rateHz != 0) seconds = static_cast<double>(samples) / header.rateHz;
    }
    tests::RecordingAudio audio(OutputRateHz, tests::RecordingAudio::Samples::Counted);
    const int status = player::playSoundFile(file, audio);

    const bool playable = file.size() >= player::HeaderBytes && player::readSoundHeader(file).rateHz != 0;
    if (!playable) {
        require(status == player::StatusNoBlock);
        require(audio.opened == 0);
        return 0;
    }
    require(status == 0);
    require(audio.callsInOrder && audio.finished == 1);
    require(static_cast<double>(audio.played) <= (seconds + TailSeconds) * OutputRateHz);
    return 0;
}
