// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "shell/TextBlock.h"
#include "shell/Texts.h"

namespace {

// Checks the decoding of the text block, where two bytes give one character. If the first is a
// control character, the second passes through unchanged; otherwise the sum of both is divided by
// TextDivisor and rounded, with halves going to the even code. The helper takes a copy because
// decodeTextLine changes its string in place.
std::string decoded(std::string s)
{
    shell::decodeTextLine(s);
    return s;
}

// The pair (a, b) with a >= 32 whose code sum is `sum`.
std::string sumPair(int sum)
{
    // Taking the rest for the second byte keeps odd sums exact.
    return {static_cast<char>(sum / 2), static_cast<char>(sum - sum / 2)};
}

TEST(DecodeTextLine, AControlCharacterPassesTheNextOneThrough)
{
    EXPECT_EQ(decoded(std::string("\x01Q\x1F\xFF\x1F\x01", 6)), "Q\xFF\x01");
    EXPECT_EQ(decoded(""), "");
}

TEST(DecodeTextLine, APairSumIsDividedAndHalvesGoToEven)
{
    const int d = shell::TextDivisor;
    ASSERT_EQ(d % 2, 0) << "halves occur with an even divisor only";
    for (int code : {64, 65, 90}) {
        const bool isEven = code % 2 == 0;
        EXPECT_EQ(decoded(sumPair(code * d)), std::string(1, static_cast<char>(code))) << code;
        // Half a divisor more lands midway between two codes: 64.5 goes back to 64, but 65.5 goes
        // up to 66.
        EXPECT_EQ(decoded(sumPair(code * d + d / 2)), std::string(1, static_cast<char>(isEven ? code : code + 1)))
            << code;
        EXPECT_EQ(decoded(sumPair(code * d - d / 2)), std::string(1, static_cast<char>(isEven ? code : code - 1)))
            << code;
    }
    EXPECT_EQ(decoded("\x05"
                      "A" +
                      sumPair(66 * d) +
                      "\x1F"
                      "C"),
              "ABC");
}

TEST(TextBlock, DecodesToTheLinesOfTheCopyrightScreen)
{
    const std::array<std::string, 8> intended{
        "               QUINTARA               ", "    EIN SPIEL DER QUINTARA-AUTOREN    ",
        "      FUER LINUX NEU GESCHRIEBEN      ", "             VERSION 2.0              ",
        "     FUENF STECKER IN ACHT FARBEN     ", "  ZWANZIG VERSUCHE FUER DIE LOESUNG   ",
        "        VIEL SPASS BEIM RATEN!        ", "         ENDE DES TEXTBLOCKS          ",
    };
    EXPECT_EQ(shell::prepareTextBlock(shell::germanTexts().encodedLines), intended);

    bool controlPairs = false;
    bool sumPairs = false;
    const auto& encodedLines = shell::germanTexts().encodedLines;
    for (std::size_t i = 0; i < encodedLines.size(); ++i) {
        const std::string_view line = encodedLines[i];
        // A label of 3 characters and 38 pairs make 79 bytes, which decode to the 38 characters of
        // a screen line.
        ASSERT_EQ(line.size(), 79u) << i;
        EXPECT_EQ(line.substr(0, 3), "CR" + std::to_string(i));
        for (std::size_t p = 3; p < line.size(); p += 2) {
            (static_cast<unsigned char>(line[p]) < ' ' ? controlPairs : sumPairs) = true;
        }
    }
    EXPECT_TRUE(controlPairs && sumPairs) << "the block should carry both kinds of pair";
}

}  // namespace
