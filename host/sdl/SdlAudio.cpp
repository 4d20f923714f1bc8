/*
 * Queues mono 16-bit sound on an SDL audio device, which is set running before anything is queued;
 * finishing waits out the queue, then closes. device_ and started_ record what is held, so close()
 * releases only that, even after a failed open.
 */
#include "host/sdl/SdlAudio.h"

#include <SDL.h>

namespace host {

namespace {

constexpr int PreferredRateHz = 48000;
constexpr Uint16 BufferFrames = 1024;
// How often the drain waits look at the queue.
constexpr Uint32 PollMs = 5;

void quietLog(void*, int, SDL_LogPriority, const char*) {}

}  // namespace

SdlAudio::~SdlAudio()
{
    close();
}

int SdlAudio::open()
{
    SDL_LogSetOutputFunction(quietLog, nullptr);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    started_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = PreferredRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = BufferFrames;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from the request; SDL converts the other properties itself, so
    // callers keep queueing mono 16-bit samples.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        close();
        return 0;
    }
    rateHz_ = obtained.freq;
    bufferFrames_ = obtained.samples;
    SDL_PauseAudioDevice(device_, 0);
    return rateHz_;
}

void SdlAudio::play(std::span<const std::int16_t> samples)
{
    if (device_ == 0 || samples.empty()) return;
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

void SdlAudio::finish()
{
    // Without a device rateHz_ may still be 0, and the delay below divides by it: 1024 frames at
    // 48000 Hz give 42 + 5 = 47 ms.
    if (device_ == 0) return;
    while (SDL_GetQueuedAudioSize(device_) > 0) SDL_Delay(PollMs);
    // The last slice taken from the queue is still in the device's buffer.
    SDL_Delay(static_cast<Uint32>(2 * 1000 * bufferFrames_ / rateHz_ + PollMs));
    close();
}

void SdlAudio::close()
{
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    started_ = false;
}

}  // namespace host
