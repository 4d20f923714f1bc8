// SPDX-License-Identifier: GPL-2.0-or-later
#include <string>

#include <gtest/gtest.h>

#include "shell/Settings.h"
#include "tests/data/DataFiles.h"

namespace {

using data::testing::readDataFile;

// Without a settings file of its own the game starts from the one it was
// delivered with; the file beside it and that fallback must be the same.
TEST(DeliveredSettings, AreTheOnesTheGameFallsBackTo)
{
    const auto file = readDataFile("QUINTAR.INI");
    EXPECT_EQ(std::string(file.begin(), file.end()), shell::deliveredSettingsFile());
}

TEST(DeliveredSettings, HoldEveryUsedSettingInItsRangeWithSoundsOn)
{
    const shell::SettingsReading reading = shell::readSettings(readDataFile("QUINTAR.INI"));
    ASSERT_FALSE(reading.overflow);
    const shell::SettingTable& t = reading.table;
    EXPECT_EQ(t.line(1).number, 1) << "sounds";
    EXPECT_GE(t.line(2).number, 1) << "cursor display";
    EXPECT_LE(t.line(2).number, 2);
    EXPECT_GE(t.line(3).number, 1) << "glow time";
    EXPECT_LE(t.line(3).number, 5);
    EXPECT_GE(t.line(4).number, 1) << "confirm key";
    EXPECT_LE(t.line(4).number, 2);
    for (int k = 1; k <= 6; ++k) EXPECT_GT(t.line(k).keyText.size(), 1u) << "line " << k << " has no key";
    EXPECT_EQ(shell::writeSettings(t), readDataFile("QUINTAR.INI")) << "six lines, written back unchanged";
}

}  // namespace
