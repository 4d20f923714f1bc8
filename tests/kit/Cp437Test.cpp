// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "kit/Cp437.h"

namespace {

struct Pair {
    const char* utf8;
    unsigned char code;
};

// The characters the game's texts need, and some from each part of the table.
constexpr Pair Pairs[] = {
    {"A", 'A'},  {"~", '~'},  {"\n", '\n'}, {"Ä", 0x8E}, {"Ö", 0x99},      {"Ü", 0x9A}, {"ä", 0x84}, {"ö", 0x94},
    {"ü", 0x81}, {"ß", 0xE1}, {"«", 0xAE},  {"»", 0xAF}, {"█", 0xDB},      {"─", 0xC4}, {"◄", 0x11}, {"►", 0x10},
    {"☺", 0x01}, {"⌂", 0x7F}, {"Ç", 0x80},  {"ƒ", 0x9F}, {"░", 0xB0},      {"┐", 0xBF}, {"╧", 0xCF}, {"▀", 0xDF},
    {"α", 0xE0}, {"∩", 0xEF}, {"≡", 0xF0},  {"■", 0xFE}, {"\u00A0", 0xFF},
};

TEST(Cp437Test, ConvertsEachCharacterToItsCode)
{
    for (const Pair& pair : Pairs) {
        EXPECT_EQ(kit::cp437FromUtf8(pair.utf8), std::string(1, static_cast<char>(pair.code))) << pair.utf8;
    }
}

TEST(Cp437Test, ConvertsGameTextsWhole)
{
    EXPECT_EQ(kit::cp437FromUtf8("<1 >1. « SPACE »"), "<1 >1. \xAE SPACE \xAF");
    EXPECT_EQ(kit::cp437FromUtf8("◄3►"),
              "\x11"
              "3\x10");
    EXPECT_EQ(kit::cp437FromUtf8("GRÖßE"),
              "GR\x99\xE1"
              "E");
}

TEST(Cp437Test, CharactersWithoutAFormBecomeQuestionMarks)
{
    const struct {
        std::string utf8;
        std::string cp437;
    } cases[] = {
        {"€", "?"},                    // no form in the code page
        {"a\U0001F600b", "a?b"},       // outside the plane of the table
        {"\xC3", "?"},                 // cut short at the end
        {"\xC3x", "?x"},               // cut short before a plain character
        {"\x80z", "?z"},               // a lone continuation byte
        {"\xC0\xAF", "??"},            // overlong slash
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xFF\xFE", "??"},            // never in UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(kit::cp437FromUtf8(c.utf8), c.cp437) << c.cp437;
}

TEST(Cp437Test, EveryCodeSurvivesTheWayToUtf8AndBack)
{
    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    const std::string utf8 = kit::utf8FromCp437(all);
    EXPECT_EQ(kit::cp437FromUtf8(utf8), all);
}

TEST(Cp437Test, ShowsCodesAsTheirPictures)
{
    for (const Pair& pair : Pairs) {
        EXPECT_EQ(kit::utf8FromCp437(std::string(1, static_cast<char>(pair.code))), pair.utf8) << int{pair.code};
    }
}

}  // namespace
