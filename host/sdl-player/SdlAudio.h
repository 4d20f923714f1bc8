// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker player's sound output through SDL2's default audio device.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "player/Player.h"

namespace host {

// Opens the device that SDL_AUDIODRIVER (or SDL's own choice) gives, mono
// 16-bit at 48000 Hz (SDL converts for a device that wants another rate).
// Without a device the sound is timed by the clock instead, so that it
// takes as long as it would with one. SDL's log stays quiet.
//
// At most AheadSeconds of sound wait for the device, which keeps the memory
// flat however long the file is. Every wait looks at stopRequested (set
// from a signal handler) and at the device: one that takes nothing for
// StallSeconds has stopped playing, and the sound ends there.
//
// A device that has not opened within StallSeconds counts as stalled too:
// the sound is skipped (open returns 0), and the thread still opening it is
// left behind.
//
// The device is never closed, only paused at the end: the player's process
// ends right after the sound, and that closes it.
class SdlAudio final : public player::AudioSink {
public:
    static constexpr double AheadSeconds = 0.5;
    static constexpr double StallSeconds = 1.5;

    explicit SdlAudio(const std::atomic<int>& stopRequested) : stopRequested_(stopRequested) {}
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int open() override;
    // Whether the device stopped taking sound or never opened. Its driver
    // may then hold locks that the usual end of the process (flushing
    // streams, SDL's own clean-up) would wait on for ever.
    bool stalled() const { return stalled_; }
    bool play(std::span<const std::int16_t> samples) override;
    // Waits until the device has taken the last sample and played the
    // buffer that holds it, then pauses the device.
    void finish() override;

private:
    using Clock = std::chrono::steady_clock;
    // What the device and the player share, under SDL's device lock.
    struct Queue {
        std::vector<std::int16_t> samples;
        std::size_t taken = 0;         // of samples, handed to the device
        std::uint64_t takenTotal = 0;  // handed to the device since the start
        std::uint64_t requests = 0;    // buffers the device has asked for
        // When the last sound handed over will have been played: the time of
        // the last request that found any, plus the length of what it took.
        Clock::time_point playedOutAt;
    };
    // The opening thread's result, shared with it: it may outlive the sink.
    struct Opening {
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        std::uint32_t device = 0;
    };
    struct Progress {
        std::uint64_t heard;
        std::uint64_t requests;
        Clock::time_point playedOutAt;
    };

    static void feed(void* self, std::uint8_t* stream, int bytes);
    Progress progress();
    // Polls every pollMs until done(progress) holds; false when told to
    // stop or the device stalled.
    template <class Done>
    bool waitFor(Done done, std::uint32_t pollMs);
    void close();

    const std::atomic<int>& stopRequested_;
    std::uint32_t device_ = 0;
    bool playing_ = false;
    bool stalled_ = false;
    Clock::time_point clockStart_;
    std::uint64_t queuedTotal_ = 0;
    Queue queue_;
};

}  // namespace host
