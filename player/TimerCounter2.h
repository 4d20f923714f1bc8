// SPDX-License-Identifier: GPL-2.0-or-later
// Counter 2 of the 8253/8254 interval timer, the one wired to the speaker.
//
// Datasheet summary, as far as the player uses it:
//   - input CLK at 1,193,182 Hz; GATE from port 61h bit 0; OUT read back as
//     port 61h bit 5 and ANDed with port 61h bit 1 to drive the speaker.
//   - port 42h takes the 16-bit reload value as two bytes, low byte first,
//     then high byte; a reload of 0 stands for 65536.
//   - mode 3, square wave: with reload N the output is high for ceil(N/2)
//     clocks and low for floor(N/2) clocks, so an odd N has the longer high
//     half. A new reload written while counting takes effect at the end of
//     the current half period.
//   - GATE low stops counting and forces OUT high; GATE rising starts a new
//     high half with the latest reload.
//
// Not implemented: port 43h (the BIOS leaves counter 2 in mode 3 with
// low/high byte access, which is all the player relies on), the other modes,
// BCD counting, latch and read-back commands, the one-clock load delay after
// GATE rises.
#pragma once

#include <cstdint>
#include <optional>

#include "player/Clocks.h"

namespace player {

class TimerCounter2 {
public:
    // The BIOS beep leaves this reload (about 896 Hz) in counter 2.
    static constexpr std::uint16_t BiosBeepReload = 0x0533;

    explicit TimerCounter2(std::uint16_t reloadAfterBoot = BiosBeepReload);

    // A byte written to port 42h.
    void writeReloadByte(std::uint8_t byte);
    void setGate(bool on, Clocks now)
    {
        if (on != counting_) changeGate(on, now);
    }

    // Runs the counter up to now and gives its output then. onToggle(time)
    // hears every output change on the way, in time order; a change at
    // exactly now has happened by now.
    template <class OnToggle>
    bool outputAt(Clocks now, OnToggle&& onToggle)
    {
        while (counting_ && now >= halfPeriodEnd_) {
            const Clocks boundary = halfPeriodEnd_;
            startHalfPeriod(!output_, boundary);
            onToggle(boundary);
        }
        return output_;
    }

    bool output() const { return output_; }
    bool gate() const { return counting_; }
    // While counting: the clock of the output's next change, once the
    // counter has been run up to now.
    Clocks nextChange() const { return halfPeriodEnd_; }
    // The reload the counter is running with, 1 to 65536.
    std::uint32_t activeReload() const { return activeReload_; }

private:
    void changeGate(bool on, Clocks now);
    void startHalfPeriod(bool high, Clocks start);

    std::uint32_t activeReload_;
    std::optional<std::uint32_t> pendingReload_;
    std::optional<std::uint8_t> lowByte_;
    bool counting_ = false;
    bool output_ = true;
    Clocks halfPeriodEnd_ = 0;
};

}  // namespace player
