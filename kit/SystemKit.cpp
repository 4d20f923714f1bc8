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

std::string_view directoryOf(std::string_view path)
{
    const std::size_t lastSeparator = path.find_last_of("/\\");
    return lastSeparator == std::string_view::npos ? std::string_view() : path.substr(0, lastSeparator + 1);
}

std::string SystemKit::programDirectory()
{
    return std::string(directoryOf(host_.programPath()));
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
