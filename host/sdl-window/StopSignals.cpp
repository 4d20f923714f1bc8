// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl-window/StopSignals.h"

#include <array>
#include <atomic>
#include <csignal>
#include <thread>

#include <pthread.h>

namespace host {
namespace {

std::atomic<bool> stopSignalPending{false};

sigset_t stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : std::array{SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
    return signals;
}

}  // namespace

void catchStopSignals(void (*wake)())
{
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals, wake] {
        for (;;) {
            int signal = 0;
            if (sigwait(&signals, &signal) != 0) continue;
            stopSignalPending = true;
            wake();
        }
    }).detach();
}

bool takeStopSignal()
{
    return stopSignalPending.exchange(false);
}

}  // namespace host
