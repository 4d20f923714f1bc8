// SPDX-License-Identifier: GPL-2.0-or-later
// The game's editions, one row each, from the list data/editions.json: its
// text table, its number in line 5 of the settings file, the code of the
// switch /L:xx, its pictures and how its title screen writes the date.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/Texts.h"

namespace shell {

enum class Language {
#include "shell/EditionLanguages.inc"
};

// The weekday names of the date line: the edition's own, or (the German
// edition, as the original did) German where DOS reports Germany's country
// code 49 and English elsewhere.
enum class WeekdayRule { Own, GermanInGermanyElseEnglish };

struct Edition {
    Language language;
    int settingsNumber;
    std::string_view code;
    const TextTable& (*texts)();
    // The extensions, after ProgramStem, of the title, solved and lost picture.
    std::string_view titlePicture;
    std::string_view solvedPicture;
    std::string_view lostPicture;
    WeekdayRule weekdays;
    // The date of the title screen: {dd} {mm} the day and month in two
    // digits, {d} the day without a leading zero, {month} the month's name,
    // {yyyy} the year.
    std::string_view datePattern;
};

std::span<const Edition> editions();
const Edition& editionOf(Language language);
const TextTable& textsFor(Language language);

// The edition a settings number names; any other number is German's.
Language languageOfNumber(int number);
// The edition a two-letter code names, in either case; none for another code.
std::optional<Language> languageOfCode(std::string_view code);

// The weekday of the title screen's date line, Sunday being 0.
std::string_view weekdayName(Language language, int countryCode, int weekday);
// The title screen's date, as the edition writes it.
std::string dateText(Language language, int day, int month, int year);

}  // namespace shell
