// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/Texts.h"

#include "kit/Cp437.h"

namespace shell {

namespace {

constexpr int GermanyCountryCode = 49;

}  // namespace

std::vector<std::string> cp437Lines(std::initializer_list<std::string_view> utf8Lines)
{
    std::vector<std::string> lines;
    for (const std::string_view line : utf8Lines) lines.push_back(kit::cp437FromUtf8(line));
    return lines;
}

const TextTable& textsFor(Language language)
{
    return language == Language::English ? englishTexts() : germanTexts();
}

std::string_view weekdayName(Language language, int countryCode, int weekday)
{
    const bool german = language == Language::German && countryCode == GermanyCountryCode;
    // The returned view points into the table's own string, so this must stay a reference; a local
    // copy would leave the view dangling.
    const TextTable& names = german ? germanTexts() : englishTexts();
    // C++'s remainder keeps the sign, so adding 7 lifts negative days into range: -1 gives 6,
    // Saturday, and 7 gives 0, Sunday.
    return names.weekdays[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

}  // namespace shell
