// QUINTAR!, the speaker player: plays the sound file named by its first
// parameter and ends with the player's exit status.
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "host/sdl/SdlAudio.h"
#include "player/Player.h"

namespace {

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
    silenceStandardStreams();
    const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
    host::SdlAudio audio;
    return player::runPlayer(parameters, audio);
}
