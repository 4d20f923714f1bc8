/*
 * Takes the first non-empty of three locale strings and maps territory DE to 49, everything else
 * to 1; "de_DE.UTF-8" gives 49, plain "C" gives 1.
 */
#include "host/Locale.h"

namespace host {

int countryCodeFromLocale(std::string_view lcAll, std::string_view lcTime, std::string_view lang)
{
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcTime.empty() ? lcTime : lang;
    const std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return 1;
    const std::string_view territory =
        locale.substr(underscore + 1, locale.find_first_of(".@", underscore) - underscore - 1);
    return territory == "DE" ? 49 : 1;
}

}  // namespace host
