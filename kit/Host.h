// SPDX-License-Identifier: GPL-2.0-or-later
// The door between the game and the machine it runs on, one interface per
// concern.
//
// Everything the DOS original took from DOS, the BIOS, the EGA adapter, the
// mouse driver and the timer comes through here: the screen (Display.h),
// input and the clocks (InputClock.h), what the program is told at its start
// (ProgramStart.h), the files and the place of the player's settings
// (Files.h) and the playing of sounds (Sound.h); a program living in a page
// has the page's door as well (Page.h). Each host implements the ones it
// has in its folder under host/: the SDL2 window (host/sdl-window/), the
// headless scenario host (host/headless/), the browser (host/web/) and the
// Windows window (host/windows/). Only host/ talks to the operating system:
// the kit, the shell, the game and the program's spine reach the machine
// through these interfaces alone, and the speaker player (player/) reads its
// file through player::SoundFiles and hands its sound to player::AudioSink,
// both given by the host that runs it.
#pragma once

#include <concepts>

#include "kit/Display.h"
#include "kit/Files.h"
#include "kit/InputClock.h"
#include "kit/Page.h"
#include "kit/ProgramStart.h"
#include "kit/Sound.h"

namespace kit {

// The doors one host gives the kit; page is null for a host without a page.
struct Host {
    Display& display;
    InputClock& input;
    ProgramStart& start;
    Files& files;
    Sound& sound;
    Page* page = nullptr;
};

// A host that is every door of a program at once; whether it is a page too
// it says by being one.
template <typename Machine>
concept WholeHost = std::derived_from<Machine, Display> && std::derived_from<Machine, InputClock> &&
    std::derived_from<Machine, ProgramStart> && std::derived_from<Machine, Files> && std::derived_from<Machine, Sound>;

template <WholeHost Machine>
Host doorsOf(Machine& machine)
{
    Page* page = nullptr;
    if constexpr (std::derived_from<Machine, Page>) page = &machine;
    return {machine, machine, machine, machine, machine, page};
}

}  // namespace kit
