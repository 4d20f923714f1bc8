// SPDX-License-Identifier: GPL-2.0-or-later
// Windows rounds waits and sleeps to its timer's period, 15.6 ms unless a
// program asks for less: the game's waits, its 10 ms poll of a playing
// sound and the player's pace would all come late. While one of these
// lives, the period is 1 ms; Windows restores it when the last program
// that asked ends.
#pragma once

#include <windows.h>
// Needs windows.h before it.
#include <mmsystem.h>

namespace host::win32 {

class TimerResolution {
public:
    TimerResolution() { timeBeginPeriod(1); }
    ~TimerResolution() { timeEndPeriod(1); }
    TimerResolution(const TimerResolution&) = delete;
    TimerResolution& operator=(const TimerResolution&) = delete;
};

}  // namespace host::win32
