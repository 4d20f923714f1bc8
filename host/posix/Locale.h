// SPDX-License-Identifier: GPL-2.0-or-later
// The DOS country code, taken from the locale the player runs under, and
// the local date and time.
#pragma once

#include <string_view>

#include "kit/InputClock.h"

namespace host {

// 49 when the locale's territory is Germany (de_DE.UTF-8, de_DE@euro, de_DE),
// else 1. The first of LC_ALL, LC_TIME and LANG that is set and not empty
// decides, as the C library chooses the locale for dates.
int countryCodeFromLocale(std::string_view lcAll, std::string_view lcTime, std::string_view lang);

// The system's date and time of day in the local time zone.
kit::DateTime localTimeNow();

}  // namespace host
