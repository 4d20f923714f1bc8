// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl-window/StopSignals.h"

#include <array>
#include <csignal>
#include <cstdint>
#include <thread>

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "host/posix/ChildProcess.h"

namespace host {
namespace {

// Counts the stop signals not yet taken; not inherited by the player.
const int stopSignalCount = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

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

void catchStopSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    endWithChildOnEndingSignals();
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        for (;;) {
            int signal = 0;
            if (sigwait(&signals, &signal) != 0) continue;
            const std::uint64_t one = 1;
            // Only a count at its limit (2^64 - 2 signals untaken) refuses the write.
            [[maybe_unused]] const ssize_t written = write(stopSignalCount, &one, sizeof one);
        }
    }).detach();
}

int stopSignalDescriptor()
{
    return stopSignalCount;
}

bool takeStopSignal()
{
    std::uint64_t count = 0;
    return read(stopSignalCount, &count, sizeof count) == sizeof count;
}

}  // namespace host
