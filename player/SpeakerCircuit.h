// The emulated PC around the player: the processor's polling loop, port 42h
// to timer counter 2, port 61h, and the speaker driven by (bit 1 AND OUT2).
//
// Processor time advances only by turns of the polling loop: each read of
// port 61h costs one turn, which holds the read, the compare, the count and
// the write of one pass through the player's inner loop. A read happens at
// the start of its turn, a write at the end of the turn that read. The
// speaker's on/off changes go to a listener in blocks, in time order, as
// whole timer clocks.
//
// Not implemented: the time taken by the instructions outside the inner loop
// (fetching a sample, the loop over half periods), interrupts stealing time.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "player/Clocks.h"
#include "player/Port61.h"
#include "player/TimerCounter2.h"

namespace player {

// One turn of the inner polling loop on a 486DX-33 with its 8-bit ISA read of
// port 61h; it sets how many speaker writes fit into a timer half period.
inline constexpr std::int64_t PollTurnNs = 1150;

class SpeakerListener {
public:
    virtual ~SpeakerListener() = default;
    // toggleTimes: every change of the speaker since the last call, the
    // speaker being off before the first one ever. settledUntil: no later
    // change will come before this time.
    virtual void speakerToggles(std::span<const Clocks> toggleTimes, Clocks settledUntil) = 0;
};

class SpeakerCircuit {
public:
    explicit SpeakerCircuit(SpeakerListener& listener, std::int64_t pollTurnNs = PollTurnNs,
                            std::uint8_t port61AfterBoot = Port61::LatchAfterBoot);

    // One turn of the polling loop, reading port 61h at its start.
    std::uint8_t readPort61()
    {
        const Clocks now = clock_;
        passTurn();
        return port61_.read(timerOutputAt(now));
    }
    void writePort61(std::uint8_t value)
    {
        const Clocks now = clock_;
        timerOutputAt(now);
        port61_.write(value);
        timer_.setGate(port61_.timer2Gate(), now);
        if ((port61_.speakerData() && timer_.output()) != speakerOn_) toggleSpeaker(now);
    }
    void writePort42(std::uint8_t value) { timer_.writeReloadByte(value); }

    // Hands the listener what is still held back.
    void finish();

    Clocks now() const { return clock_; }
    bool speakerOn() const { return speakerOn_; }
    const Port61& port61() const { return port61_; }
    const TimerCounter2& timer() const { return timer_; }

private:
    static constexpr std::int64_t NanoClocksPerClock = 1'000'000'000;
    static constexpr std::size_t ToggleBlock = 4096;

    void passTurn()
    {
        clock_ += turnWholeClocks_;
        turnRemainder_ += turnNanoClocks_;
        if (turnRemainder_ >= NanoClocksPerClock) {
            turnRemainder_ -= NanoClocksPerClock;
            ++clock_;
        }
    }
    bool timerOutputAt(Clocks now)
    {
        return timer_.outputAt(now, [this](Clocks boundary) {
            if (port61_.speakerData()) toggleSpeaker(boundary);
        });
    }
    void toggleSpeaker(Clocks time)
    {
        speakerOn_ = !speakerOn_;
        // Two changes on one clock cancel out: the cone cannot see them.
        if (!toggles_.empty() && toggles_.back() == time) {
            toggles_.pop_back();
            return;
        }
        if (toggles_.size() == ToggleBlock) handOver(time);
        toggles_.push_back(time);
    }
    void handOver(Clocks settledUntil);

    SpeakerListener& listener_;
    TimerCounter2 timer_;
    Port61 port61_;
    Clocks clock_ = 0;
    // The turn's length split into whole clocks and billionths of a clock.
    std::int64_t turnWholeClocks_;
    std::int64_t turnNanoClocks_;
    std::int64_t turnRemainder_ = 0;
    bool speakerOn_ = false;
    std::vector<Clocks> toggles_;
};

}  // namespace player
