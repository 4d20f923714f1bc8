// SPDX-License-Identifier: GPL-2.0-or-later
// SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the game to end, as closing its
// window does: the exit sequence runs and the settings are saved. SDL's own
// handlers know only the first two, and a signal does not end SDL's wait for
// events, so the host answers all four itself on a thread of their own.
//
// That thread only counts the signal on a descriptor that the game's wait
// watches beside the display's connection: it never calls SDL or Xlib. (A
// wake-up sent through SDL_PushEvent is an X request to the window from that
// thread, on a connection of its own; when the game's exit sequence had
// destroyed the window first, the server answered BadWindow and Xlib ended
// the game with status 1 as SDL closed its connections.)
//
// Every other signal that ends a program ends the game as before, but takes
// a playing speaker player with it, so that none plays on as an orphan.
// SIGPIPE is ignored: a closed pipe is an error of the write that meets it.
#pragma once

namespace host {

// Blocks the four signals in the calling thread and in every thread started
// after it, and answers them on a thread of their own, which counts each on
// stopSignalDescriptor(); one held back by a mask the game inherited is
// answered too. Called before any other thread starts.
void catchStopSignals();

// Readable while a stop signal is pending: for poll() in a wait for events.
int stopSignalDescriptor();

// Whether a stop signal came since the last call.
bool takeStopSignal();

}  // namespace host
