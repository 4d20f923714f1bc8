// SPDX-License-Identifier: GPL-2.0-or-later
#include "player/Player.h"

#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "player/PlayingLoop.h"
#include "player/SpeakerCircuit.h"
#include "player/SpeakerModel.h"
#include "player/SpeakerRenderer.h"
#include "player/WavFile.h"

namespace player {

namespace {

// After the speaker is let go the cone still swings out for a moment.
constexpr Clocks RingOutClocks = TimerClockHz / 50;

// Thrown through the emulated machine when the output takes no more.
struct OutputStopped {};

// From the speaker's changes to the listener's ear, block by block.
class SoundChain final : public SpeakerListener {
public:
    SoundChain(int outputRateHz, AudioSink& audio) : renderer_(outputRateHz), model_(outputRateHz), audio_(audio) {}

    // Called by the machine whenever it hands over a block. The new toggles must go in before the
    // renderer settles up to settledUntil, and what that yields is sent on at once.
    void speakerToggles(std::span<const Clocks> toggleTimes, Clocks settledUntil) override
    {
        renderer_.addToggles(toggleTimes, speaker_);
        renderer_.settle(settledUntil, speaker_);
        sendOut();
    }
    void ringOut(Clocks end)
    {
        // No toggles come after end, so settling 1193182 / 50 = 23863 clocks further, about 20 ms,
        // brings out the tail of the sound.
        renderer_.settle(end + RingOutClocks, speaker_);
        sendOut();
    }

private:
    void sendOut()
    {
        model_.process(speaker_, pcm_);
        // A block too short to give any samples is not offered to the sink and counts as accepted.
        const bool goOn = pcm_.empty() || audio_.play(pcm_);
        speaker_.clear();
        pcm_.clear();
        // Unwinds out of the middle of the playing loop to renderSound, as the machine's calls
        // have no result that could carry a stop.
        if (!goOn) throw OutputStopped{};
    }

    SpeakerRenderer renderer_;
    SpeakerModel model_;
    AudioSink& audio_;
    std::vector<float> speaker_;
    std::vector<std::int16_t> pcm_;
};

bool renderSound(SoundHeader header, SoundData& data, int outputRateHz, AudioSink& audio)
{
    // The machine keeps a reference to the chain, so the chain is made first and destroyed last.
    SoundChain chain(outputRateHz, audio);
    SpeakerCircuit machine(chain);
    try {
        playSamples(header, data, machine);
        // Hands over the toggles still held in the machine; ringOut may only settle past them
        // afterwards.
        machine.finish();
        chain.ringOut(machine.now());
    } catch (const OutputStopped&) {
        return false;
    }
    return true;
}

}  // namespace

bool renderSoundFile(std::span<const std::uint8_t> file, int outputRateHz, AudioSink& audio)
{
    // The file must hold at least HeaderBytes, or both the subspan and the subtraction below go
    // wrong.
    MemoryReader samples(file.subspan(HeaderBytes));
    SoundData data(samples, file.size() - HeaderBytes);
    return renderSound(readSoundHeader(file), data, outputRateHz, audio);
}

int playSoundFile(SoundFileReader& file, AudioSink& audio)
{
    const std::vector<std::uint8_t> header = readHeader(file);
    if (soundFileStatus(header, file.length()) != 0) return StatusNoBlock;
    std::optional<SoundData> data;
    try {
        // Built before audio.open, so that running out of memory leaves the audio output
        // untouched.
        data.emplace(file, file.length() - HeaderBytes);
    } catch (const std::bad_alloc&) {
        return StatusNoBlock;
    }
    const int outputRateHz = audio.open();
    if (outputRateHz <= 0) return 0;
    // The result is dropped because a stopped run also exits with 0.
    renderSound(readSoundHeader(header), *data, outputRateHz, audio);
    audio.finish();
    return 0;
}

int playSoundFile(std::span<const std::uint8_t> file, AudioSink& audio)
{
    MemoryReader reader(file);
    return playSoundFile(reader, audio);
}

int runPlayer(std::span<const std::string> parameters, SoundFiles& files, AudioSink& audio)
{
    if (parameters.empty()) return StatusCannotOpen;
    const std::unique_ptr<SoundFileReader> file = files.open(soundFileName(parameters.front()));
    if (!file) return StatusCannotOpen;
    return playSoundFile(*file, audio);
}

}  // namespace player
