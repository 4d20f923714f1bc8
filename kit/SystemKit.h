// SPDX-License-Identifier: GPL-2.0-or-later
// The system kit: the program's path, the adapter and the video mode as
// DOS and the BIOS report them. (The weekday's name is a text of the game's,
// shell/Texts.h.)
#pragma once

#include <string>
#include <string_view>

#include "kit/Host.h"

namespace kit {

// The folder of a path with its trailing separator, "" for a bare name: up
// to the last "/" or, as DOS writes it, "\\". Everything that names a file
// beside the program takes its folder from here.
std::string_view directoryOf(std::string_view path);

class SystemKit {
public:
    explicit SystemKit(Host& host) : host_(host) {}

    std::string programPath();
    // The program's directory with its trailing separator (directoryOf).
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
