// SIGTERM, SIGINT and SIGHUP ask the game to end, as closing its window does:
// the exit sequence runs and the settings are saved. SDL's own handlers know
// only the first two and answer them only at its next event poll, so the
// host catches all three itself.
#pragma once

namespace host {

// Installs the handlers; from then on each of the three signals is noted.
void catchStopSignals();

// Whether a stop signal came since the last call.
bool takeStopSignal();

}  // namespace host
