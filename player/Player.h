// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker player QUINTAR!: plays one WAV file on the emulated PC speaker
// and hands what the speaker does to an audio output. It touches nothing of
// the machine itself: its host opens the file (SoundFiles) and plays the
// sound (AudioSink), in the player's own process or in the game's.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "player/WavFile.h"

namespace player {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Opens the output; returns its sample rate in Hz, or 0 when there is no
    // audio output to play on.
    virtual int open() = 0;
    // Mono 16-bit samples at the rate open gave, in order. Returns false
    // when the output takes no more (it was told to stop, or its device no
    // longer plays): the player then stops at once.
    virtual bool play(std::span<const std::int16_t> samples) = 0;
    // Returns once the last sample played has been heard, or at once after
    // play has said false.
    virtual void finish() = 0;
};

// The whole player: parameters are the command line after the program's own
// name. Returns the exit status: 1 without a parameter or when the file
// cannot be opened, 2 when soundFileStatus refuses it or no block of its
// size can be had, 0 after a normal run, with or without an audio output,
// and when the output stopped it. Only a run that plays touches the speaker
// and the audio output.
int runPlayer(std::span<const std::string> parameters, SoundFiles& files, AudioSink& audio);

// Plays an open sound file, reading its samples as they play, as runPlayer
// plays the file it has opened: 2 when soundFileStatus refuses it or no
// piece of it can be held (audio untouched, nothing read past the header),
// else 0.
int playSoundFile(SoundFileReader& file, AudioSink& audio);
// The same for a sound file already in memory.
int playSoundFile(std::span<const std::uint8_t> file, AudioSink& audio);

// Plays a checked file in memory on the emulated machine and sends the
// speaker's sound at outputRateHz to audio.play. Returns false when audio
// stopped it before its end.
bool renderSoundFile(std::span<const std::uint8_t> file, int outputRateHz, AudioSink& audio);

}  // namespace player
