// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker player's sound output on Windows, through waveOut: mono 16-bit
// at 48000 Hz, the rate the player asks for on every machine, so its samples
// are the same everywhere.
//
// The sound goes out in buffers of 10 ms, so that its first sample is heard
// at once and the player ends right after its last; ten of them, 100 ms,
// stand queued, so that a machine busy with other programs, which may keep
// the player from running for a few of Windows' 15.6 ms time slices, does
// not let the device run dry (bench/waveout_bench.sh measures it). Without a device (none is
// there, or it cannot be opened) the sound is timed by the clock instead, so
// that it takes as long as it would with one. A device that has played no
// buffer for StallSeconds has stopped playing, and the sound ends there.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>

#include <windows.h>

#include "player/Player.h"

namespace host::win32 {

class WaveOutAudio final : public player::AudioSink {
public:
    static constexpr int RateHz = 48000;
    static constexpr std::size_t BufferSamples = 480;  // 10 ms
    static constexpr std::size_t Buffers = 10;
    static constexpr DWORD StallMs = 1500;

    WaveOutAudio() = default;
    ~WaveOutAudio() override;
    WaveOutAudio(const WaveOutAudio&) = delete;
    WaveOutAudio& operator=(const WaveOutAudio&) = delete;

    int open() override;
    bool play(std::span<const std::int16_t> samples) override;
    // Waits until the device has played the last buffer.
    void finish() override;

private:
    using Clock = std::chrono::steady_clock;

    bool inUse(std::size_t buffer) const;
    // Waits until the buffer has been played; false when the device stalled.
    bool waitUntilFree(std::size_t buffer);
    bool send();
    void close();

    HWAVEOUT device_ = nullptr;
    HANDLE bufferDone_ = nullptr;
    std::array<WAVEHDR, Buffers> headers_{};
    std::array<std::array<std::int16_t, BufferSamples>, Buffers> buffers_{};
    std::size_t current_ = 0;
    std::size_t filled_ = 0;
    bool stalled_ = false;
    // Without a device: when the sound began and how much of it there is.
    Clock::time_point clockStart_;
    std::uint64_t clockSamples_ = 0;
};

}  // namespace host::win32
