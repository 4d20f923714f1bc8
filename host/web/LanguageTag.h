// SPDX-License-Identifier: GPL-2.0-or-later
// The DOS country code from the browser's language.
#pragma once

#include <string_view>

namespace host {

// 49 for any tag of the German edition's language ("de", "de-DE", "de-AT",
// "de-CH-1996", in any case; its tags in data/editions.json), else 1: the
// browser names a language, and wherever German is read the title's weekday
// is German.
int countryCodeFromLanguageTag(std::string_view tag);

}  // namespace host
