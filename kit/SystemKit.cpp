// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/SystemKit.h"

namespace kit {

std::string SystemKit::programPath()
{
    return host_.programPath();
}

std::string SystemKit::programDirectory()
{
    const std::string path = host_.programPath();
    const auto separator = path.rfind('/');
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

int SystemKit::monochromeTest()
{
    return 0;
}

void SystemKit::setVideoMode(VideoMode mode)
{
    host_.setVideoMode(mode);
    videoMode_ = mode;
}

}  // namespace kit
