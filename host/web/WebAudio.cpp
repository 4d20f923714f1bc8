// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/WebAudio.h"

#include <algorithm>
#include <cstdint>

#include <emscripten.h>

// JavaScript: page/index.html defines Quintara.
// clang-format off
EM_ASYNC_JS(int, quintara_audio_open, (), { return await Quintara.openAudio(); });
EM_JS(void, quintara_audio_start, (const short* samples, int count, int rateHz),
      { Quintara.startSound(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rateHz); });
EM_JS(int, quintara_audio_playing, (), { return Quintara.soundPlaying() ? 1 : 0; });
EM_JS(int, quintara_audio_running, (), { return Quintara.audioRunning() ? 1 : 0; });
EM_JS(void, quintara_audio_stop, (), { Quintara.stopSound(); });
EM_JS(void, quintara_audio_finished, (), { Quintara.soundFinished(); });
// clang-format on

namespace host {
namespace {

// How often the input is taken while a sound plays.
constexpr std::uint64_t PollEveryMs = 10;
// The desktop player's rate, for a sound that is not heard.
constexpr int SilentRateHz = 48000;

}  // namespace

int WebAudio::open()
{
    rateHz_ = quintara_audio_open();
    audible_ = rateHz_ > 0;
    // Without audio the sound is rendered all the same and takes its length,
    // as on a desktop without an audio device.
    if (!audible_) rateHz_ = SilentRateHz;
    return rateHz_;
}

bool WebAudio::play(std::span<const std::int16_t> samples)
{
    samples_.insert(samples_.end(), samples.begin(), samples.end());
    return true;
}

bool WebAudio::heard(std::uint64_t endMs)
{
    if (!audible_) return clock_.monotonicMs() >= endMs;
    if (quintara_audio_playing() == 0) return true;
    // A context that does not run by the time the sound would have ended
    // (the browser keeps it suspended) plays nothing: the sound has taken
    // its length by the clock, as without audio.
    if (clock_.monotonicMs() >= endMs && quintara_audio_running() == 0) {
        quintara_audio_stop();
        return true;
    }
    return false;
}

void WebAudio::finish()
{
    if (samples_.empty()) return;
    const std::uint64_t endMs = clock_.monotonicMs() + samples_.size() * 1000 / static_cast<std::uint64_t>(rateHz_);
    if (audible_) quintara_audio_start(samples_.data(), static_cast<int>(samples_.size()), rateHz_);
    // Keys and clicks keep landing in the keyboard buffer and the mouse
    // state while the sound plays, as they did while QUINTAR! ran.
    while (!heard(endMs)) {
        clock_.pollInput(input_);
        const std::uint64_t now = clock_.monotonicMs();
        clock_.waitForEvent(now < endMs ? std::min(now + PollEveryMs, endMs) : now + PollEveryMs);
    }
    if (audible_) quintara_audio_finished();
}

}  // namespace host
