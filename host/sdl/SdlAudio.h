// The speaker player's sound output through SDL2's default audio device.
#pragma once

#include <cstdint>
#include <span>

#include "player/Player.h"

namespace host {

// Opens the device that SDL_AUDIODRIVER (or SDL's own choice) gives, mono
// 16-bit at 48000 Hz or whatever rate the device insists on. Without a
// device the player ends silently. SDL's log stays quiet.
class SdlAudio final : public player::AudioSink {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    int open() override;
    void play(std::span<const std::int16_t> samples) override;
    // Waits until the queue has drained and the device's own buffer has
    // played out, then closes the device.
    void finish() override;

private:
    void close();

    std::uint32_t device_ = 0;
    int rateHz_ = 0;
    int bufferFrames_ = 0;
    bool started_ = false;
};

}  // namespace host
