/*
 * Starts a program and blocks until it ends, calling back after each poll that finds it still
 * running. No value means it could not be started or waited for.
 */
#include "host/sdl/ChildProcess.h"

#include <cerrno>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace host {

std::optional<int> runChildProcess(const std::string& program, std::span<const std::string> args,
                                   const std::function<void()>& whileRunning)
{
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once argvStrings is complete, since growing it could move the
    // strings.
    for (std::string& arg : argvStrings) argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) {
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            // Death by a signal is reported as shells do: SIGKILL, 9, gives 137.
            return 128 + WTERMSIG(status);
        }
        if (ended < 0 && errno != EINTR) return std::nullopt;
        // The loop has no pause of its own; the callback sets its pace.
        whileRunning();
    }
}

}  // namespace host
