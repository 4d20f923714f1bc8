// SPDX-License-Identifier: GPL-2.0-or-later
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "host/web/LanguageTag.h"

namespace host {
namespace {

// Runs a table of language tags through countryCodeFromLanguageTag: 49 needs the whole first
// subtag to be "de", in either case, so "dsb", "deu-DE", "fr-DE" and an empty tag give 1.
TEST(LanguageTag, AnyGermanTagGivesGermany)
{
    const std::pair<std::string_view, int> cases[] = {
        {"de", 49}, {"de-DE", 49}, {"de-AT", 49}, {"de-CH", 49}, {"DE-de", 49}, {"de-CH-1996", 49}, {"en-US", 1},
        {"en", 1},  {"fr-DE", 1},  {"dsb", 1},    {"d", 1},      {"", 1},       {"deu-DE", 1},
    };
    for (const auto& [tag, country] : cases) EXPECT_EQ(countryCodeFromLanguageTag(tag), country) << tag;
}

}  // namespace
}  // namespace host
