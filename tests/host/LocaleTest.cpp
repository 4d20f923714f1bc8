// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "host/posix/Locale.h"

namespace host {
namespace {

// Checks that the country code is decided by the first of lcAll, lcTime and lang that names a
// locale, and that de_DE gives 49 with or without a suffix. An en_GB in lcAll thus yields 1
// although both others say de_DE.
TEST(CountryCode, GermanTerritoryOfTheDecidingVariableGives49)
{
    struct Case {
        const char *lcAll, *lcTime, *lang;
        int expected;
    };
    const Case cases[] = {
        {"", "", "de_DE.UTF-8", 49},
        {"", "", "de_DE@euro", 49},
        {"", "", "de_DE", 49},
        {"", "", "de_AT.UTF-8", 1},
        {"", "", "en_US.UTF-8", 1},
        {"", "", "C", 1},
        {"", "", "", 1},
        {"", "de_DE.UTF-8", "en_US.UTF-8", 49},
        {"en_GB.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", 1},
        {"de_DE.UTF-8", "en_US.UTF-8", "C", 49},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(countryCodeFromLocale(c.lcAll, c.lcTime, c.lang), c.expected)
            << c.lcAll << " / " << c.lcTime << " / " << c.lang;
    }
}

}  // namespace
}  // namespace host
