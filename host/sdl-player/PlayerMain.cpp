// SPDX-License-Identifier: GPL-2.0-or-later
// QUINTAR!, the speaker player: plays the sound file named by its first
// parameter and ends with the player's exit status. SIGTERM, SIGINT and
// SIGHUP end it at once, the sound cut off and the device let go; it then
// ends by that signal, as it would have without handling it. The end of the
// game that started it sends it SIGTERM, however the game ended.
#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "host/posix/SoundFiles.h"
#include "host/sdl-player/SdlAudio.h"
#include "player/Player.h"

namespace {

constexpr std::array EndingSignals{SIGTERM, SIGINT, SIGHUP};

// Set by the handler, looked at by every wait of the audio output.
std::atomic<int> endingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void noteSignal(int signal)
{
    endingSignal.store(signal);
}

// Without SA_RESTART: a blocking call the signal interrupts gives up.
void catchEndingSignals()
{
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : EndingSignals) sigaction(signal, &action, nullptr);
}

void endBySignal(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    std::raise(signal);
}

// The player prints nothing, ever; audio libraries below SDL may write to
// the standard streams on their own, so both go nowhere.
void silenceStandardStreams()
{
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (nowhere < 0) return;
    ::dup2(nowhere, STDOUT_FILENO);
    ::dup2(nowhere, STDERR_FILENO);
    if (nowhere > STDERR_FILENO) ::close(nowhere);
}

}  // namespace

int main(int argc, char** argv)
{
    catchEndingSignals();
    // A game killed outright (SIGKILL, a crash) cannot stop its player.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    silenceStandardStreams();
    const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
    host::SoundFiles files;
    host::SdlAudio audio(endingSignal);
    const int status = player::runPlayer(parameters, files, audio);
    if (const int signal = endingSignal.load(); signal != 0) endBySignal(signal);
    if (audio.stalled()) std::_Exit(status);
    return status;
}
