// SPDX-License-Identifier: GPL-2.0-or-later
// Timer counter 2, port 61h and the speaker circuit they form.
#include <vector>

#include <gtest/gtest.h>

#include "player/Port61.h"
#include "player/SpeakerCircuit.h"
#include "player/TimerCounter2.h"

namespace player {
namespace {

// Runs the timer to chosen clocks and compares the clocks at which its output flips, first on the
// bare counter, then through port 61h and the whole speaker circuit. Time only moves forward: a
// call to togglesUntil goes on from where the last one stopped and includes a flip exactly at its
// end. The circuit tests advance time by reading port 61h and collect the flips in a Recorder.
std::vector<Clocks> togglesUntil(TimerCounter2& timer, Clocks end)
{
    std::vector<Clocks> toggles;
    timer.outputAt(end, [&](Clocks t) { toggles.push_back(t); });
    return toggles;
}

void loadReload(TimerCounter2& timer, std::uint16_t reload)
{
    // The low byte has to go first: 0x1236 is sent as 0x36, then 0x12, and the other order would
    // load 0x3612.
    timer.writeReloadByte(static_cast<std::uint8_t>(reload & 0xFF));
    timer.writeReloadByte(static_cast<std::uint8_t>(reload >> 8));
}

struct SquareCase {
    std::uint16_t reload;
    std::vector<Clocks> toggles;  // gate on at clock 100, run to clock 100 + 2 × reload
};

class SquareWave : public ::testing::TestWithParam<SquareCase> {};

TEST_P(SquareWave, HighHalfTakesTheOddClock)
{
    TimerCounter2 timer;
    loadReload(timer, GetParam().reload);
    timer.setGate(true, 100);
    EXPECT_TRUE(timer.output());
    EXPECT_EQ(togglesUntil(timer, 100 + 2 * GetParam().reload), GetParam().toggles);
}

// Reload 5 gives 3 clocks high and 2 low, so from 100 the flips fall at 103, 105, 108 and 110. An
// even reload such as 54 splits into two halves of 27.
INSTANTIATE_TEST_SUITE_P(Mode3, SquareWave,
                         ::testing::Values(SquareCase{5, {103, 105, 108, 110}}, SquareCase{4, {102, 104, 106, 108}},
                                           SquareCase{7, {104, 107, 111, 114}}, SquareCase{54, {127, 154, 181, 208}}));

TEST(TimerCounter2, ReloadIsLowByteThenHighByteAndZeroMeans65536)
{
    TimerCounter2 timer;
    EXPECT_EQ(timer.activeReload(), TimerCounter2::BiosBeepReload);
    loadReload(timer, 0x1236);
    timer.setGate(true, 0);
    EXPECT_EQ(timer.activeReload(), 0x1236u);

    TimerCounter2 wrapped;
    loadReload(wrapped, 0);
    wrapped.setGate(true, 0);
    EXPECT_EQ(wrapped.activeReload(), 65536u);
    // Half of 65536 is 32768; the next flip, at 65536, lies beyond the end.
    EXPECT_EQ(togglesUntil(wrapped, 40000), std::vector<Clocks>{32768});
}

TEST(TimerCounter2, NewReloadWaitsForTheEndOfTheHalfPeriod)
{
    TimerCounter2 timer;
    loadReload(timer, 10);
    timer.setGate(true, 0);
    // Stopping at 7 leaves the timer inside the low half from 5 to 10, so the new reload arrives
    // in mid-half.
    EXPECT_EQ(togglesUntil(timer, 7), std::vector<Clocks>{5});
    loadReload(timer, 4);
    // The low half from 5 keeps its 5 clocks; the high half from 10 has 2.
    EXPECT_EQ(togglesUntil(timer, 17), (std::vector<Clocks>{10, 12, 14, 16}));
    EXPECT_EQ(timer.activeReload(), 4u);
}

TEST(TimerCounter2, LowGateStopsCountingWithTheOutputHigh)
{
    TimerCounter2 timer;
    loadReload(timer, 10);
    EXPECT_TRUE(togglesUntil(timer, 1000).empty()) << "never gated on";
    timer.setGate(true, 1000);
    EXPECT_EQ(togglesUntil(timer, 1007), std::vector<Clocks>{1005});
    EXPECT_FALSE(timer.output());

    timer.setGate(false, 1007);
    EXPECT_TRUE(timer.output());
    // The rise forced by the gate at 1007 is not handed to the callback; whoever follows the
    // output has to take it from the gate change.
    EXPECT_TRUE(togglesUntil(timer, 5000).empty());

    // Gating on again starts a whole new high half.
    timer.setGate(true, 5000);
    EXPECT_EQ(togglesUntil(timer, 5011), (std::vector<Clocks>{5005, 5010}));
}

TEST(Port61, ReadsLatchedBitsWithLiveRefreshAndTimerOutput)
{
    Port61 port;
    EXPECT_EQ(port.read(true), 0x30) << "first read after boot";
    EXPECT_EQ(port.read(true), 0x20) << "refresh toggles with every read";
    port.write(0xFF);
    // Bits 4 and 5 do not come from the latch: with 0xFF written and the timer output low, bit 5
    // reads 0 while bit 4 goes on alternating, giving 0xDF, then 0xCF.
    EXPECT_EQ(port.read(false), 0xDF);
    EXPECT_EQ(port.read(false), 0xCF);
    port.write(0x41);
    EXPECT_TRUE(port.timer2Gate());
    EXPECT_FALSE(port.speakerData());
    // The latched 0x41 with timer output 0x20 and refresh 0x10 makes 0x71.
    EXPECT_EQ(port.read(true), 0x71);
}

// Collects the flips and checks the listener's promise: once a time is reported as settled, no
// later batch may hold a flip before it.
class Recorder final : public SpeakerListener {
public:
    void speakerToggles(std::span<const Clocks> times, Clocks settledUntil) override
    {
        for (const Clocks t : times) {
            EXPECT_GE(t, settledSoFar);
            toggles.push_back(t);
        }
        settledSoFar = settledUntil;
    }
    std::vector<Clocks> toggles;
    Clocks settledSoFar = 0;
};

// A polling turn is longer than one clock, so this can overshoot the end slightly; tests that need
// the exact time ask now() afterwards.
void runUntil(SpeakerCircuit& circuit, Clocks end)
{
    while (circuit.now() < end) circuit.readPort61();
}

TEST(SpeakerCircuit, SpeakerIsDataBitAndTimerOutput)
{
    Recorder recorder;
    SpeakerCircuit circuit(recorder);
    circuit.writePort42(54);
    circuit.writePort42(0);

    circuit.writePort61(0x03);  // gate on, data on: the high half starts now
    runUntil(circuit, 115);
    const Clocks dataOff = circuit.now();  // in the high half from 108 to 135
    // Were the output already low here, clearing the data bit would cause no flip and the expected
    // list would not hold.
    ASSERT_LT(dataOff, 135);
    circuit.writePort61(0x01);
    runUntil(circuit, 200);  // the timer toggles at 135, 162 and 189 unheard
    const Clocks gateOff = circuit.now();
    // The low half from 189 to 216 is running, so only the forced high output can turn the speaker
    // on here.
    circuit.writePort61(0x02);  // gate off forces the output high
    runUntil(circuit, 300);
    circuit.finish();

    EXPECT_EQ(recorder.toggles, (std::vector<Clocks>{0, 27, 54, 81, 108, dataOff, gateOff}));
    EXPECT_TRUE(circuit.speakerOn());
    EXPECT_EQ(recorder.settledSoFar, circuit.now());
}

TEST(SpeakerCircuit, PollingTurnsAdvanceTimeByTheirExactLength)
{
    Recorder recorder;
    SpeakerCircuit circuit(recorder);
    // 1.15 µs is 1.3721593 clocks: a million turns make 1,372,159 clocks.
    for (int i = 0; i < 1'000'000; ++i) circuit.readPort61();
    // The fraction of a clock must carry over from turn to turn; rounding each turn to 1 clock
    // would end at 1,000,000.
    EXPECT_EQ(circuit.now(), 1'372'159);
}

}  // namespace
}  // namespace player
