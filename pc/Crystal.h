// SPDX-License-Identifier: GPL-2.0-or-later
// The PC's timer crystal and the BIOS tick it gives.
#pragma once

#include <cstdint>

namespace pc {

// The input clock of the interval timer: the 14.31818 MHz crystal divided
// by 12. Channel 0 makes the BIOS tick from it, channel 2 the speaker's tone.
inline constexpr std::int64_t TimerClockHz = 1'193'182;
// Channel 0 counts 65536 clocks for each BIOS tick, about 18.2 a second.
inline constexpr std::int64_t ClocksPerBiosTick = 65536;

}  // namespace pc
