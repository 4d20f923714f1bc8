// SPDX-License-Identifier: GPL-2.0-or-later
// Stretches of the polling loop worked out at once against the same turns
// played one by one on a second machine: the speaker's changes, the time,
// the port and the counter must come out the same.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/Port61.h"
#include "player/SpeakerCircuit.h"

namespace player {
namespace {

class Recorder final : public SpeakerListener {
public:
    void speakerToggles(std::span<const Clocks> times, Clocks) override
    {
        toggles.insert(toggles.end(), times.begin(), times.end());
    }
    std::vector<Clocks> toggles;
};

struct Machine {
    explicit Machine(std::int64_t pollTurnNs, std::uint16_t reload) : circuit(recorder, pollTurnNs)
    {
        circuit.writePort42(static_cast<std::uint8_t>(reload & 0xFF));
        circuit.writePort42(static_cast<std::uint8_t>(reload >> 8));
        circuit.writePort61(0x01);
    }
    Recorder recorder;
    SpeakerCircuit circuit;
};

struct StretchCase {
    const char* what;
    std::int64_t pollTurnNs;
    std::uint16_t reload;
    std::uint8_t first;
    std::uint8_t second;
};

class PollingStretch : public ::testing::TestWithParam<StretchCase> {};

void expectSameMachines(Machine& atOnce, Machine& byTurns, const char* what)
{
    atOnce.circuit.finish();
    byTurns.circuit.finish();
    EXPECT_EQ(atOnce.recorder.toggles, byTurns.recorder.toggles) << what;
    EXPECT_EQ(atOnce.circuit.now(), byTurns.circuit.now()) << what;
    EXPECT_EQ(atOnce.circuit.speakerOn(), byTurns.circuit.speakerOn()) << what;
    EXPECT_EQ(atOnce.circuit.timer().gate(), byTurns.circuit.timer().gate()) << what;
    EXPECT_EQ(atOnce.circuit.timer().output(), byTurns.circuit.timer().output()) << what;
    // The next read shows the latch, the refresh bit's rhythm and OUT2.
    EXPECT_EQ(atOnce.circuit.readPort61(), byTurns.circuit.readPort61()) << what;
}

TEST_P(PollingStretch, TurnsAtOnceEqualTurnsOneByOne)
{
    const StretchCase& c = GetParam();
    Machine atOnce(c.pollTurnNs, c.reload);
    Machine byTurns(c.pollTurnNs, c.reload);
    // Stretches of many lengths, so that they start and end anywhere in the
    // timer's half periods and the toggle blocks fill up on the way.
    for (std::int64_t turns = 0; turns < 150; ++turns) {
        atOnce.circuit.pollTurns(turns, c.first, c.second);
        for (std::int64_t i = 0; i < turns; ++i) {
            byTurns.circuit.readPort61();
            byTurns.circuit.writePort61(i % 2 == 0 ? c.first : c.second);
        }
    }
    expectSameMachines(atOnce, byTurns, c.what);
    EXPECT_FALSE(byTurns.recorder.toggles.empty()) << c.what;
}

TEST_P(PollingStretch, ReadsSeeingTheOutputAreThoseTheLoopMakes)
{
    const StretchCase& c = GetParam();
    Machine atOnce(c.pollTurnNs, c.reload);
    Machine byTurns(c.pollTurnNs, c.reload);
    // The player's inner loop over half periods, with first as its write.
    for (int k = 0; k < 200; ++k) {
        const bool high = k % 2 != 0;
        std::int64_t runs = 0;
        while (const std::int64_t reads = atOnce.circuit.readsSeeingTimerOutput(high)) {
            atOnce.circuit.pollTurns(reads, c.first, c.first);
            runs += reads;
        }
        atOnce.circuit.readPort61();

        std::int64_t loops = 0;
        while (((byTurns.circuit.readPort61() & Port61Bits::Timer2Output) != 0) == high) {
            byTurns.circuit.writePort61(c.first);
            ++loops;
        }
        ASSERT_EQ(runs, loops) << c.what << ", half period " << k;
    }
    expectSameMachines(atOnce, byTurns, c.what);
}

INSTANTIATE_TEST_SUITE_P(Cases, PollingStretch,
                         ::testing::Values(StretchCase{"speaker on and off", PollTurnNs, 54, 0x03, 0x01},
                                           StretchCase{"speaker on", PollTurnNs, 54, 0x03, 0x03},
                                           StretchCase{"other bits only", PollTurnNs, 37, 0x07, 0x03},
                                           StretchCase{"odd reload", PollTurnNs, 27, 0x01, 0x03},
                                           StretchCase{"turns shorter than a clock", 500, 54, 0x03, 0x01},
                                           StretchCase{"turns longer than a half period", 30000, 54, 0x03, 0x01},
                                           StretchCase{"the gate switched", PollTurnNs, 54, 0x03, 0x02}),
                         [](const ::testing::TestParamInfo<StretchCase>& info) {
                             std::string name = info.param.what;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace player
