// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/Editions.h"

#include <array>

#include "kit/Cp437.h"
#include "shell/DecimalText.h"

namespace shell {

#include "shell/EditionTables.inc"

namespace {

// Keeps the editions in one constant table and answers from it which texts, codes and date
// spelling belong to a language. A language's enum value is its row index, so editionOf needs no
// search, while a settings number or a switch code is found by scanning the rows. weekdayName and
// dateText start from the row and take their names from a text table.
constexpr int GermanyCountryCode = 49;

constexpr Edition Rows[] = {
#include "shell/EditionRows.inc"
};

constexpr bool rowsInOrder()
{
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        if (static_cast<std::size_t>(Rows[i].language) != i) return false;
    }
    return true;
}
static_assert(rowsInOrder(), "editionOf looks a row up by its language");
static_assert(Rows[0].language == Language::German && Rows[0].settingsNumber == 1,
              "the first row is the German edition, the game's own");

void replaceAll(std::string& text, std::string_view field, std::string_view value)
{
    // The search goes on behind the inserted value, so a value that holds the field itself is not
    // replaced again. The field must not be empty.
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size())) {
        text.replace(at, field.size(), value);
    }
}

}  // namespace

std::span<const Edition> editions()
{
    return Rows;
}

const Edition& editionOf(Language language)
{
    return Rows[static_cast<std::size_t>(language)];
}

const TextTable& textsFor(Language language)
{
    return editionOf(language).texts();
}

Language languageOfNumber(int number)
{
    for (const Edition& edition : Rows) {
        if (edition.settingsNumber == number) return edition.language;
    }
    return Language::German;
}

std::optional<Language> languageOfCode(std::string_view code)
{
    for (const Edition& edition : Rows) {
        // Just the given code is raised to upper case, so a row's code must be in capitals to be
        // found.
        if (code.size() == edition.code.size() && kit::asciiUpper(std::string(code)) == edition.code) {
            return edition.language;
        }
    }
    return std::nullopt;
}

std::string_view weekdayName(Language language, int countryCode, int weekday)
{
    const Edition& edition = editionOf(language);
    const bool english =
        edition.weekdays == WeekdayRule::GermanInGermanyElseEnglish && countryCode != GermanyCountryCode;
    const TextTable& names = english ? textsFor(Language::English) : edition.texts();
    // The double remainder brings the number into 0 to 6: 7 becomes 0, and -1 becomes -1 + 7 = 6.
    return names.weekdays[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

std::string dateText(Language language, int day, int month, int year)
{
    std::string date(editionOf(language).datePattern);
    replaceAll(date, "{dd}", zeroPadded(day, 2));
    replaceAll(date, "{mm}", zeroPadded(month, 2));
    replaceAll(date, "{d}", std::to_string(day));
    const auto& months = textsFor(language).months;
    // Month 1 takes index 0; month 0 wraps to (-1 + 12) % 12 = 11, the last name.
    replaceAll(date, "{month}", months[static_cast<std::size_t>(((month - 1) % 12 + 12) % 12)]);
    replaceAll(date, "{yyyy}", zeroPadded(year, 4));
    return date;
}

}  // namespace shell
