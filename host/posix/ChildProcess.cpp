// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix/ChildProcess.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace host {
namespace {

// The one child program the game waits for; 0 when none runs. Read by a
// signal handler too.
std::atomic<pid_t> runningChild{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// How long a stopped child may take to end by itself before it is killed.
constexpr int StopGraceMs = 1000;
constexpr int StopPollMs = 5;

int statusOf(int status)
{
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + WTERMSIG(status);
}

void sleepMs(int ms)
{
    const timespec pause{0, ms * 1000000L};
    ::nanosleep(&pause, nullptr);
}

// Asks the child to end, kills it when it has not ended within the grace
// time, and reaps it either way, so no player is left behind.
int stopChild(pid_t child)
{
    ::kill(child, SIGTERM);
    int status = 0;
    for (int waited = 0; waited < StopGraceMs; waited += StopPollMs) {
        if (::waitpid(child, &status, WNOHANG) == child) return statusOf(status);
        sleepMs(StopPollMs);
    }
    ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return statusOf(status);
}

}  // namespace

std::optional<int> runChildProcess(const std::string& program, std::span<const std::string> args,
                                   const std::function<bool()>& whileRunning)
{
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The child starts with no signal blocked, whatever the game blocks for
    // its own threads, so that it can be stopped, and with SIGPIPE as a
    // program has it, not ignored as the game has it.
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) return std::nullopt;
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    ::posix_spawnattr_setsigdefault(&attributes, &pipe);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int started = ::posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (started != 0) return std::nullopt;
    runningChild = child;
    struct Forget {
        ~Forget() { runningChild = 0; }
    } forget;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) return statusOf(status);
        if (ended < 0 && errno != EINTR) return std::nullopt;
        bool goOn = false;
        try {
            goOn = whileRunning();
        } catch (...) {
            stopChild(child);
            throw;
        }
        if (!goOn) return stopChild(child);
    }
}

void stopRunningChild()
{
    const pid_t child = runningChild.exchange(0);
    if (child != 0) stopChild(child);
}

void signalRunningChild(int signal)
{
    if (const pid_t child = runningChild.load(); child != 0) ::kill(child, signal);
}

}  // namespace host
