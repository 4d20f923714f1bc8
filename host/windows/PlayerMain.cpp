// SPDX-License-Identifier: GPL-2.0-or-later
// QUINTAR!.EXE, the speaker player: plays the sound file named by its first
// parameter and ends with the player's exit status. It has no window and
// prints nothing; the game ends it with TerminateProcess when it must stop.
//
// QUINTARA_AUDIO_FILE=FILE serves tests only: the samples go to FILE
// instead of the device (PcmFileAudio.h).
#include <memory>
#include <string>
#include <vector>

#include <windows.h>

#include "host/windows/PcmFileAudio.h"
#include "host/windows/TimerResolution.h"
#include "host/windows/Utf16.h"
#include "host/windows/WaveOutAudio.h"
#include "host/windows/WindowsSoundFiles.h"
#include "player/Player.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The pace of the sound without a device, and the device's buffers, to the millisecond.
    const host::win32::TimerResolution timerResolution;
    std::vector<std::string> parameters;
    for (int i = 1; i < __argc; ++i) parameters.push_back(host::win32::utf8FromWide(__wargv[i]));
    std::unique_ptr<player::AudioSink> audio;
    if (const wchar_t* file = _wgetenv(L"QUINTARA_AUDIO_FILE"); file && *file)
        audio = std::make_unique<host::win32::PcmFileAudio>(host::win32::utf8FromWide(file));
    else
        audio = std::make_unique<host::win32::WaveOutAudio>();
    host::win32::WindowsSoundFiles files;
    return player::runPlayer(parameters, files, *audio);
}
