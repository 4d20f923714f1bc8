// SPDX-License-Identifier: GPL-2.0-or-later
// The system kit: the program's path, the adapter and the video mode as
// DOS and the BIOS report them. (The weekday's name is a text of the game's,
// shell/Texts.h.)
#pragma once

#include <string>
#include <string_view>

#include "kit/Display.h"
#include "kit/ProgramStart.h"

namespace kit {

// The folder of a path with its trailing separator, "" for a bare name: up
// to the last "/" or, as DOS writes it, "\\". The game's files beside the
// program (ProgramDir) and the speaker player that each desktop host starts
// beside it take their folder from here.
std::string_view directoryOf(std::string_view path);

class SystemKit {
public:
    SystemKit(ProgramStart& start, Display& display) : start_(start), display_(display) {}

    std::string programPath();
    // -1 when the adapter is monochrome, else 0.
    int monochromeTest();
    // The BIOS video mode byte.
    int videoMode() const { return static_cast<int>(videoMode_); }
    // Switches the mode through the host and keeps its byte.
    void setVideoMode(VideoMode mode);

private:
    ProgramStart& start_;
    Display& display_;
    VideoMode videoMode_ = VideoMode::Text80;
};

}  // namespace kit
