// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/common/Clock.h"

#include <charconv>
#include <chrono>

namespace host {
namespace {

// A field of digits alone, as the fixed-width fields of a date are written.
std::optional<int> digits(std::string_view text)
{
    // Needed besides from_chars, which would accept a minus sign.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<kit::DateTime> parseClock(std::string_view date, std::string_view time)
{
    // The length is tested first, so the fixed positions may be indexed. "2024-1-05" fails for its
    // length.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    if (time.size() != 8 || time[2] != ':' || time[5] != ':') return std::nullopt;
    const auto year = digits(date.substr(0, 4)), month = digits(date.substr(5, 2)), day = digits(date.substr(8, 2));
    const auto hour = digits(time.substr(0, 2)), minute = digits(time.substr(3, 2)), second = digits(time.substr(6, 2));
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // Building the date checks nothing; ok() below rejects days such as 2023-02-29.
    const std::chrono::year_month_day ymd{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                          std::chrono::day{static_cast<unsigned>(*day)}};
    if (*year < 1980 || !ymd.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    // Comes after the ok() test, since the weekday is only meaningful for a real date. The
    // encoding is 0 for Sunday, the same as in SdlHost::localTime.
    const std::chrono::weekday weekday{std::chrono::sys_days{ymd}};
    return kit::DateTime{*year, *month, *day, *hour, *minute, *second, static_cast<int>(weekday.c_encoding())};
}

std::optional<kit::DateTime> frozenClock(std::string_view dateAndTime)
{
    // Splits at the first blank. A second blank would become part of the time, make it 9
    // characters long and so be refused by parseClock.
    const std::size_t blank = dateAndTime.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    return parseClock(dateAndTime.substr(0, blank), dateAndTime.substr(blank + 1));
}

}  // namespace host
