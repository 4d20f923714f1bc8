// SPDX-License-Identifier: GPL-2.0-or-later
// The system kit: the program's path, the adapter and the video mode as
// DOS and the BIOS report them. (The weekday's name is a text of the game's,
// shell/Texts.h.)
#pragma once

#include <string>

#include "kit/Host.h"

namespace kit {

class SystemKit {
public:
    explicit SystemKit(Host& host) : host_(host) {}

    std::string programPath();
    // The program's directory with its trailing separator.
    std::string programDirectory();
    // -1 when the adapter is monochrome, else 0.
    int monochromeTest();
    // The BIOS video mode byte.
    int videoMode() const { return static_cast<int>(videoMode_); }
    // Switches the mode through the host and keeps its byte.
    void setVideoMode(VideoMode mode);

private:
    Host& host_;
    VideoMode videoMode_ = VideoMode::Text80;
};

}  // namespace kit
