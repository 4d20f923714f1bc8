// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/posix/Locale.h"

#include <ctime>

namespace host {

// Picks a DOS country code out of locale names passed in by the caller, and separately turns the
// system clock into the program's own date and time. Neither function keeps any state.
int countryCodeFromLocale(std::string_view lcAll, std::string_view lcTime, std::string_view lang)
{
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcTime.empty() ? lcTime : lang;
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return 1;
    // For "de_DE.UTF-8" the underscore is at 2 and the dot at 5, giving length 2, "DE". Without a
    // suffix the search gives npos; the length stays huge and substr cuts it at the end.
    const std::string_view territory =
        locale.substr(underscore + 1, locale.find_first_of(".@", underscore) - underscore - 1);
    return territory == "DE" ? 49 : 1;
}

kit::DateTime localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0; tm_wday passes unchanged, with 0 for Sunday.
    return kit::DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min,         local.tm_sec,     local.tm_wday};
}

}  // namespace host
