// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker player's sound output through the page's WebAudio context.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/Input.h"
#include "kit/InputClock.h"
#include "player/Player.h"

namespace host {

// Collects the rendered sound, then plays it as one buffer and returns when
// it has been heard; meanwhile host keeps taking input into input. The
// context runs at 48000 Hz, the desktop player's rate, when the browser
// allows it, so the PCM is the desktop's to the bit. Without audio (the
// browser gives none, or keeps its context from running) the sound takes
// its length in silence.
class WebAudio final : public player::AudioSink {
public:
    WebAudio(kit::InputClock& clock, kit::InputState& input) : clock_(clock), input_(input) {}

    int open() override;
    bool play(std::span<const std::int16_t> samples) override;
    void finish() override;

private:
    // Whether the sound, which ends at endMs by the clock, has been heard.
    bool heard(std::uint64_t endMs);

    kit::InputClock& clock_;
    kit::InputState& input_;
    int rateHz_ = 0;
    bool audible_ = false;
    std::vector<std::int16_t> samples_;
};

}  // namespace host
