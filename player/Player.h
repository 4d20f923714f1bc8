// The speaker player QUINTAR!: plays one WAV file on the emulated PC speaker
// and hands what the speaker does to an audio output.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace player {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Opens the output; returns its sample rate in Hz, or 0 when there is no
    // audio device to play on.
    virtual int open() = 0;
    // Mono 16-bit samples at the rate open gave, in order.
    virtual void play(std::span<const std::int16_t> samples) = 0;
    // Returns once the last sample played has been heard.
    virtual void finish() = 0;
};

// The whole player: parameters are the command line after the program's own
// name. Returns the exit status: 1 without a parameter or when the file
// cannot be opened, 2 when it is empty or no block of its size can be had
// (also, by choice, when it is shorter than its 44-byte header or its rate
// is 0), 0 after a normal run, with or without an audio device. In every case
// but the normal run neither the speaker nor the audio output is touched.
int runPlayer(std::span<const std::string> parameters, AudioSink& audio);

// Plays a loaded, checked file on the emulated machine and sends the
// speaker's sound at outputRateHz to audio.play.
void renderSoundFile(std::span<const std::uint8_t> file, int outputRateHz, AudioSink& audio);

}  // namespace player
