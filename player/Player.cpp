#include "player/Player.h"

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

// From the speaker's changes to the listener's ear, block by block.
class SoundChain final : public SpeakerListener {
public:
    SoundChain(int outputRateHz, AudioSink& audio) : renderer_(outputRateHz), model_(outputRateHz), audio_(audio) {}

    void speakerToggles(std::span<const Clocks> toggleTimes, Clocks settledUntil) override
    {
        renderer_.addToggles(toggleTimes, speaker_);
        renderer_.settle(settledUntil, speaker_);
        sendOut();
    }
    void ringOut(Clocks end)
    {
        renderer_.settle(end + RingOutClocks, speaker_);
        sendOut();
    }

private:
    void sendOut()
    {
        model_.process(speaker_, pcm_);
        if (!pcm_.empty()) audio_.play(pcm_);
        speaker_.clear();
        pcm_.clear();
    }

    SpeakerRenderer renderer_;
    SpeakerModel model_;
    AudioSink& audio_;
    std::vector<float> speaker_;
    std::vector<std::int16_t> pcm_;
};

}  // namespace

void renderSoundFile(std::span<const std::uint8_t> file, int outputRateHz, AudioSink& audio)
{
    SoundChain chain(outputRateHz, audio);
    SpeakerCircuit machine(chain);
    playSamples(file, machine);
    machine.finish();
    chain.ringOut(machine.now());
}

int runPlayer(std::span<const std::string> parameters, AudioSink& audio)
{
    if (parameters.empty()) return StatusCannotOpen;
    const LoadedFile loaded = loadSoundFile(soundFileName(parameters.front()));
    if (loaded.status != 0) return loaded.status;
    if (loaded.bytes.size() < HeaderBytes || readSoundHeader(loaded.bytes).rateHz == 0) return StatusNoBlock;

    const int outputRateHz = audio.open();
    if (outputRateHz <= 0) return 0;
    renderSoundFile(loaded.bytes, outputRateHz, audio);
    audio.finish();
    return 0;
}

}  // namespace player
