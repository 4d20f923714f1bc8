// SPDX-License-Identifier: GPL-2.0-or-later
// System control port B (port 61h) of the AT, the speaker half of it.
//
// Datasheet summary, as far as the player uses it:
//   write  bit 0  gate of timer counter 2
//          bit 1  speaker data: the cone is driven by (bit 1 AND OUT2)
//          bits 2 to 7 are latched; the player only writes back what it read
//   read   bits 0 to 3, 6, 7  as latched by the last write
//          bit 4  memory refresh request, toggling; here it toggles with
//                 every read, as a polling loop of about 1 µs sees it
//          bit 5  the output of timer counter 2 (OUT2)
//
// Not implemented: parity and I/O channel check reporting in bits 6 and 7
// (they read as latched), the refresh toggle's real 15 µs rhythm.
#pragma once

#include <cstdint>

namespace player {

struct Port61Bits {
    static constexpr std::uint8_t Timer2Gate = 0x01;
    static constexpr std::uint8_t SpeakerData = 0x02;
    static constexpr std::uint8_t RefreshToggle = 0x10;
    static constexpr std::uint8_t Timer2Output = 0x20;
};

class Port61 {
public:
    // After boot the BIOS leaves the speaker off, counter 2 gated off and
    // the parity checks enabled: everything latched is 0, so the first read
    // gives 30h (refresh toggled up, OUT2 forced high by the low gate).
    static constexpr std::uint8_t LatchAfterBoot = 0x00;

    explicit Port61(std::uint8_t latchAfterBoot = LatchAfterBoot) : latch_(latchAfterBoot) {}

    std::uint8_t read(bool timer2Output)
    {
        refresh_ = !refresh_;
        const auto live = static_cast<std::uint8_t>((refresh_ ? Port61Bits::RefreshToggle : 0) |
                                                    (timer2Output ? Port61Bits::Timer2Output : 0));
        return static_cast<std::uint8_t>(
            (latch_ & ~std::uint32_t{Port61Bits::RefreshToggle | Port61Bits::Timer2Output}) | live);
    }
    void write(std::uint8_t value) { latch_ = value; }
    // Reads whose value nobody looks at still toggle the refresh bit.
    void passReads(std::int64_t reads) { refresh_ = refresh_ != (reads % 2 != 0); }

    std::uint8_t latched() const { return static_cast<std::uint8_t>(latch_); }
    bool timer2Gate() const { return (latch_ & Port61Bits::Timer2Gate) != 0; }
    bool speakerData() const { return (latch_ & Port61Bits::SpeakerData) != 0; }

private:
    // Held wider than a byte: a byte store could alias anything, and the
    // polling loop would reload all its state after every write.
    std::uint32_t latch_;
    bool refresh_ = false;
};

}  // namespace player
