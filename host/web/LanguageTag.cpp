// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/LanguageTag.h"

#include <cctype>

namespace host {

namespace {

// The primary language subtags of the German edition (data/editions.json).
constexpr std::string_view GermanTags[] = {
#include "host/web/GermanTags.inc"
};

bool sameLetters(std::string_view a, std::string_view b)
{
    // Equal lengths keep b[i] in range below and stop a mere prefix from matching.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // may become.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

int countryCodeFromLanguageTag(std::string_view tag)
{
    // "de-CH-1996" is cut to "de"; without a hyphen find gives npos, and substr keeps the whole
    // tag.
    const std::string_view language = tag.substr(0, tag.find('-'));
    for (const std::string_view german : GermanTags) {
        if (sameLetters(language, german)) return 49;
    }
    return 1;
}

}  // namespace host
