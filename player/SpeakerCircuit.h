// SPDX-License-Identifier: GPL-2.0-or-later
// The emulated PC around the player: the processor's polling loop, port 42h
// to timer counter 2, port 61h, and the speaker driven by (bit 1 AND OUT2).
//
// Processor time advances only by turns of the polling loop: each read of
// port 61h costs one turn, which holds the read, the compare, the count and
// the write of one pass through the player's inner loop. A read happens at
// the start of its turn, a write at the end of the turn that read. The
// speaker's on/off changes go to a listener in blocks, in time order, as
// whole timer clocks: a block at least every HandOverClocks of the machine's
// time, so that a long silence, with no change at all, comes in pieces too.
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
        const Clocks now = time_.clock;
        passTurn(time_);
        return port61_.read(timerOutputAt(now));
    }
    void writePort61(std::uint8_t value)
    {
        const Clocks now = time_.clock;
        timerOutputAt(now);
        port61_.write(value);
        timer_.setGate(port61_.timer2Gate(), now);
        if ((port61_.speakerData() && timer_.output()) != speakerOn_) toggleSpeaker(now);
    }
    void writePort42(std::uint8_t value) { timer_.writeReloadByte(value); }

    // Stretches of the polling loop at once, with the same reads and writes
    // at the same clocks as turn by turn, but without the work of the turns
    // that change nothing.

    // How many turns from now on read counter 2's output at this level: 0
    // when it is at the other level now.
    std::int64_t readsSeeingTimerOutput(bool high);
    // Turns of the polling loop, each reading port 61h and writing at its
    // end first, second, first and so on.
    void pollTurns(std::int64_t turns, std::uint8_t first, std::uint8_t second);

    // Hands the listener what is still held back.
    void finish();

    Clocks now() const { return time_.clock; }
    bool speakerOn() const { return speakerOn_; }
    const Port61& port61() const { return port61_; }
    const TimerCounter2& timer() const { return timer_; }

private:
    static constexpr std::int64_t NanoClocksPerClock = 1'000'000'000;
    static constexpr std::size_t ToggleBlock = 4096;
    // 10 ms of sound.
    static constexpr Clocks HandOverClocks = TimerClockHz / 100;

    // The processor's time: whole clocks, and the billionths of a clock
    // that the turns so far have left over.
    struct TurnTime {
        Clocks clock = 0;
        std::int64_t nanoClocks = 0;
    };

    void passTurn(TurnTime& time) const
    {
        // Without a branch: the carry comes at no rhythm a predictor could learn.
        time.nanoClocks += turnFractionNanoClocks_;
        const bool carry = time.nanoClocks >= NanoClocksPerClock;
        time.clock += turnWholeClocks_ + carry;
        time.nanoClocks -= carry ? NanoClocksPerClock : 0;
    }
    void passTurns(std::int64_t turns)
    {
        const std::int64_t nanoClocks = time_.nanoClocks + turns * turnNanoClocks_;
        time_.clock += nanoClocks / NanoClocksPerClock;
        time_.nanoClocks = nanoClocks % NanoClocksPerClock;
    }
    // Turns from now whose end falls before the clock until.
    std::int64_t turnsEndingBefore(Clocks until) const
    {
        return ((until - time_.clock) * NanoClocksPerClock - time_.nanoClocks - 1) / turnNanoClocks_;
    }
    bool timerOutputAt(Clocks now)
    {
        return timer_.outputAt(now, [this](Clocks boundary) {
            if (port61_.speakerData()) toggleSpeaker(boundary);
        });
    }
    void toggleWithEveryTurn(std::int64_t turns);
    void toggleSpeaker(Clocks time)
    {
        speakerOn_ = !speakerOn_;
        // Two changes on one clock cancel out: the cone cannot see them.
        if (toggleCount_ > 0 && toggles_[toggleCount_ - 1] == time) {
            --toggleCount_;
            return;
        }
        if (toggleCount_ == ToggleBlock) handOver(time);
        toggles_[toggleCount_++] = time;
    }
    void handOver(Clocks settledUntil);

    SpeakerListener& listener_;
    Clocks handOverDue_ = HandOverClocks;
    TimerCounter2 timer_;
    Port61 port61_;
    TurnTime time_;
    // The turn's length in billionths of a clock, and split into whole
    // clocks and the billionths left over.
    std::int64_t turnNanoClocks_;
    std::int64_t turnWholeClocks_;
    std::int64_t turnFractionNanoClocks_;
    bool speakerOn_ = false;
    std::vector<Clocks> toggles_;
    std::size_t toggleCount_ = 0;
};

}  // namespace player
