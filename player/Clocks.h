// SPDX-License-Identifier: GPL-2.0-or-later
// Time on the emulated machine, counted in input clocks of the interval timer.
//
// Everything the player does to the speaker lands on this grid: the timer
// changes its output only on a clock, and a port access is seen by the timer
// at the clock it falls into. Keeping time as whole clocks makes the emulated
// sound exact and repeatable.
#pragma once

#include <cstdint>

#include "pc/Crystal.h"

namespace player {

using Clocks = std::int64_t;

using pc::TimerClockHz;

}  // namespace player
