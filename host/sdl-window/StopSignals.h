// SPDX-License-Identifier: GPL-2.0-or-later
// SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the game to end, as closing its
// window does: the exit sequence runs and the settings are saved. SDL's own
// handlers know only the first two, and a signal does not end SDL's wait for
// events, so the host answers all four itself on a thread of their own.
//
// Every other signal that ends a program ends the game as before, but takes
// a playing speaker player with it, so that none plays on as an orphan.
// SIGPIPE is ignored: a closed pipe is an error of the write that meets it.
#pragma once

namespace host {

// Blocks the four signals in the calling thread and in every thread started
// after it, and answers them on a thread of their own: each is noted and
// wake is called, which ends a wait for events at once. Called before any
// other thread starts.
void catchStopSignals(void (*wake)());

// Whether a stop signal came since the last call.
bool takeStopSignal();

}  // namespace host
