// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/SystemKit.h"

namespace kit {

std::string SystemKit::programPath()
{
    return start_.programPath();
}

std::string_view directoryOf(std::string_view path)
{
    // The result is a view into path: "C:\GAME\A.EXE" gives "C:\GAME\".
    const std::size_t lastSeparator = path.find_last_of("/\\");
    return lastSeparator == std::string_view::npos ? std::string_view() : path.substr(0, lastSeparator + 1);
}

int SystemKit::monochromeTest()
{
    return 0;
}

void SystemKit::setVideoMode(VideoMode mode)
{
    // The byte is kept last: if the host's switch throws, videoMode still reports the old mode.
    display_.setVideoMode(mode);
    videoMode_ = mode;
}

}  // namespace kit
