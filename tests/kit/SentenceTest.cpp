// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "kit/Sentence.h"

namespace kit {
namespace {

// Checks that parts fill the gaps in order, that surplus parts are dropped and a gap without a
// part becomes empty, and that trimming takes blanks off the ends.
TEST(Sentence, EachGapTakesTheNextPart)
{
    EXPECT_EQ(fillIn("Try {}, peg {}: colour {}.", {"3", "2", "5"}), "Try 3, peg 2: colour 5.");
    EXPECT_EQ(fillIn("{}{}", {"a", "b"}), "ab");
    EXPECT_EQ(fillIn("No gap.", {"left out"}), "No gap.");
    EXPECT_EQ(fillIn("Gap {} and {}.", {"one"}), "Gap one and .");
    EXPECT_EQ(fillIn("", {}), "");
}

TEST(Sentence, TrimmedDropsTheBlanksAround)
{
    EXPECT_EQ(trimmed(" JA"), "JA");
    // The blank inside the text stays.
    EXPECT_EQ(trimmed("  SUPER !  "), "SUPER !");
    EXPECT_EQ(trimmed("   "), "");
    EXPECT_EQ(trimmed(""), "");
}

}  // namespace
}  // namespace kit
