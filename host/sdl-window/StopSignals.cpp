// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl-window/StopSignals.h"

#include <array>
#include <atomic>
#include <csignal>
#include <thread>

#include <pthread.h>

#include "host/posix/ChildProcess.h"

namespace host {
namespace {

std::atomic<bool> stopSignalPending{false};

sigset_t stopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : std::array{SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&signals, signal);
    return signals;
}

// Signals whose default ends the program, sent from outside. The faults
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS) are left to
// the default and to a sanitizer's report; the player notices the end of
// the game by itself then.
constexpr std::array EndingSignals{SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                   SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,    SIGSTKFLT};

// Ends the playing child by the same signal, then the game by it.
void endWithChild(int signal)
{
    signalRunningChild(signal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void endWithChildOnEndingSignals()
{
    struct sigaction action {};
    action.sa_handler = endWithChild;
    sigemptyset(&action.sa_mask);
    for (const int signal : EndingSignals) sigaction(signal, &action, nullptr);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaction(signal, &action, nullptr);
}

}  // namespace

void catchStopSignals(void (*wake)())
{
    std::signal(SIGPIPE, SIG_IGN);
    endWithChildOnEndingSignals();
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
