// SPDX-License-Identifier: GPL-2.0-or-later
// SIGTERM, SIGINT and SIGHUP ask the game to end, as closing its window does:
// the exit sequence runs and the settings are saved. SDL's own handlers know
// only the first two, and a signal does not end SDL's wait for events, so the
// host answers all three itself on a thread of their own.
#pragma once

namespace host {

// Blocks the three signals in the calling thread and in every thread started
// after it, and answers them on a thread of their own: each is noted and
// wake is called, which ends a wait for events at once. Called before any
// other thread starts.
void catchStopSignals(void (*wake)());

// Whether a stop signal came since the last call.
bool takeStopSignal();

}  // namespace host
