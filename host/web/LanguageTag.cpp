// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/web/LanguageTag.h"

namespace host {

int countryCodeFromLanguageTag(std::string_view tag)
{
    const std::string_view language = tag.substr(0, tag.find('-'));
    // Setting bit 0x20 turns 'D' (0x44) into 'd' (0x64); checking the size first keeps both
    // indexes in range.
    const bool german = language.size() == 2 && (language[0] | 0x20) == 'd' && (language[1] | 0x20) == 'e';
    return german ? 49 : 1;
}

}  // namespace host
