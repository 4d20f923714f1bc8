// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/Texts.h"

namespace shell {

namespace {

constexpr int GermanyCountryCode = 49;

}  // namespace

const TextTable& textsFor(Language language)
{
    return language == Language::English ? englishTexts() : germanTexts();
}

std::string_view weekdayName(Language language, int countryCode, int weekday)
{
    const bool german = language == Language::German && countryCode == GermanyCountryCode;
    const TextTable& names = german ? germanTexts() : englishTexts();
    return names.weekdays[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

}  // namespace shell
