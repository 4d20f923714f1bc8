// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl-player/SdlAudio.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>

#include <SDL.h>

namespace host {

namespace {

constexpr int RateHz = 48000;
// Small buffers of 5 ms: a sound is heard soon after it is queued, and its
// end soon after it has been played.
constexpr Uint16 BufferFrames = 240;
constexpr auto AheadFrames = static_cast<std::uint64_t>(SdlAudio::AheadSeconds * RateHz);
constexpr auto StallTime = std::chrono::duration<double>(SdlAudio::StallSeconds);
// While far ahead the queue is looked at now and then; the end more closely.
constexpr std::uint32_t AheadPollMs = 5;
constexpr std::uint32_t EndPollMs = 1;

void quietLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

SdlAudio::~SdlAudio()
{
    close();
}

int SdlAudio::open()
{
    SDL_LogSetOutputFunction(quietLog, nullptr);
    // The player's own handlers see SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    // A driver may never return from its start or its open (a hung sound
    // server; a disk "device" that is a FIFO nobody reads). They run on a
    // thread of their own, which is left behind when it takes too long: the
    // device counts as stalled, and the sound is skipped.
    auto opening = std::make_shared<Opening>();
    std::thread([opening, self = this] {
        SDL_AudioDeviceID device = 0;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec wanted{};
            wanted.freq = RateHz;
            wanted.format = AUDIO_S16SYS;
            wanted.channels = 1;
            wanted.samples = BufferFrames;
            wanted.callback = feed;
            wanted.userdata = self;
            device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        }
        // SDL keeps data of its own for each thread that calls it (its error
        // text); a thread SDL did not start has to let go of it itself.
        SDL_TLSCleanup();
        const std::lock_guard lock(opening->mutex);
        opening->device = device;
        opening->done = true;
        opening->finished.notify_one();
    }).detach();

    std::unique_lock lock(opening->mutex);
    const Clock::time_point giveUp = Clock::now() + std::chrono::duration_cast<Clock::duration>(StallTime);
    while (!opening->done) {
        if (stopRequested_.load() != 0) return 0;
        if (Clock::now() >= giveUp) {
            stalled_ = true;
            return 0;
        }
        opening->finished.wait_for(lock, std::chrono::milliseconds(AheadPollMs));
    }
    // Without a device the sound is timed by the clock; the device opens
    // paused and starts with the first samples queued, so it plays no
    // buffer of silence first.
    device_ = opening->device;
    return RateHz;
}

void SdlAudio::feed(void* self, std::uint8_t* stream, int bytes)
{
    Queue& queue = static_cast<SdlAudio*>(self)->queue_;
    const auto wanted = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    const std::size_t count = std::min(wanted, queue.samples.size() - queue.taken);
    if (count > 0) std::memcpy(stream, queue.samples.data() + queue.taken, count * sizeof(std::int16_t));
    std::memset(stream + count * sizeof(std::int16_t), 0, (wanted - count) * sizeof(std::int16_t));
    queue.taken += count;
    queue.takenTotal += count;
    ++queue.requests;
    if (count > 0) queue.playedOutAt = Clock::now() + std::chrono::microseconds(count * 1'000'000 / RateHz);
}

SdlAudio::Progress SdlAudio::progress()
{
    if (device_ == 0) {
        const std::chrono::duration<double> played = Clock::now() - clockStart_;
        return {.heard = static_cast<std::uint64_t>(played.count() * RateHz), .requests = 0, .playedOutAt = {}};
    }
    SDL_LockAudioDevice(device_);
    const Progress now{.heard = queue_.takenTotal, .requests = queue_.requests, .playedOutAt = queue_.playedOutAt};
    SDL_UnlockAudioDevice(device_);
    return now;
}

template <class Done>
bool SdlAudio::waitFor(Done done, std::uint32_t pollMs)
{
    Progress last = progress();
    Clock::time_point lastRequest = Clock::now();
    for (;;) {
        if (stopRequested_.load() != 0) return false;
        const Progress now = progress();
        if (done(now)) return true;
        // Without a device the clock never stalls.
        if (device_ != 0 && now.requests == last.requests && Clock::now() - lastRequest > StallTime) {
            stalled_ = true;
            return false;
        }
        if (now.requests != last.requests) lastRequest = Clock::now();
        last = now;
        SDL_Delay(pollMs);
    }
}

bool SdlAudio::play(std::span<const std::int16_t> samples)
{
    if (stopRequested_.load() != 0 || stalled_) return false;
    if (device_ != 0) {
        SDL_LockAudioDevice(device_);
        queue_.samples.erase(queue_.samples.begin(),
                             queue_.samples.begin() + static_cast<std::ptrdiff_t>(queue_.taken));
        queue_.taken = 0;
        queue_.samples.insert(queue_.samples.end(), samples.begin(), samples.end());
        SDL_UnlockAudioDevice(device_);
    }
    queuedTotal_ += samples.size();
    if (!playing_) {
        playing_ = true;
        clockStart_ = Clock::now();
        if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
    }
    return waitFor(
        [this](const Progress& now) { return queuedTotal_ - std::min(now.heard, queuedTotal_) <= AheadFrames; },
        AheadPollMs);
}

void SdlAudio::finish()
{
    if (playing_ && !stalled_ && stopRequested_.load() == 0) {
        waitFor(
            [this](const Progress& now) {
                return now.heard >= queuedTotal_ && (device_ == 0 || Clock::now() >= now.playedOutAt);
            },
            EndPollMs);
    }
    close();
}

void SdlAudio::close()
{
    // Only paused, so that it never asks for sound again: closing would wait
    // for SDL's audio thread to wake from the driver (some 10 ms, or for ever
    // from a stalled device), and the end of the process, which comes next,
    // lets the device go anyway.
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
    device_ = 0;
}

}  // namespace host
