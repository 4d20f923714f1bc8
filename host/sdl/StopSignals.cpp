#include "host/sdl/StopSignals.h"

#include <array>
#include <csignal>

namespace host {
namespace {

volatile std::sig_atomic_t stopSignalPending = 0;

extern "C" void noteStopSignal(int)
{
    stopSignalPending = 1;
}

}  // namespace

void catchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for events or for the player is cut short, so
    // the signal is answered at once.
    action.sa_flags = 0;
    for (const int signal : std::array{SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool takeStopSignal()
{
    if (stopSignalPending == 0) return false;
    stopSignalPending = 0;
    return true;
}

}  // namespace host
