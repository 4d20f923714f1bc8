// SPDX-License-Identifier: GPL-2.0-or-later
#include "kit/SystemKit.h"

#include <array>
#include <string_view>

namespace kit {

namespace {

constexpr std::array<std::string_view, 7> GermanWeekdays = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                            "Donnerstag", "Freitag", "Samstag"};
constexpr std::array<std::string_view, 7> EnglishWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
constexpr int GermanyCountryCode = 49;

}  // namespace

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

std::string SystemKit::weekdayName()
{
    const auto& names = host_.countryCode() == GermanyCountryCode ? GermanWeekdays : EnglishWeekdays;
    const int day = ((host_.localTime().weekday % 7) + 7) % 7;
    return std::string(names[static_cast<std::size_t>(day)]);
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
