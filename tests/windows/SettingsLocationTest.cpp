// SPDX-License-Identifier: GPL-2.0-or-later
// The place of the settings on Windows: beside the program when its folder
// is writable, else in the player's application data.
#include <gtest/gtest.h>

#include "host/windows/SettingsLocation.h"

namespace host::win32 {
namespace {

TEST(SettingsLocationTest, BesideTheProgramOrInTheApplicationData)
{
    const struct {
        bool writable;
        const char* appData;
        kit::SettingsLocation expected;
    } cases[] = {
        {true,
         "C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming",
         {{"C:\\Spiele\\QUINTAR.INI"}, "C:\\Spiele\\QUINTAR.INI", ""}},
        {false,
         "C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming",
         {{"C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming\\Quintara\\QUINTAR.INI", "C:\\Spiele\\QUINTAR.INI"},
          "C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming\\Quintara\\QUINTAR.INI",
          "C:\\Users\\J\xC3\xBCrgen\\AppData\\Roaming\\Quintara"}},
        {false,
         "\\\\server\\profiles\\max\\",
         {{"\\\\server\\profiles\\max\\Quintara\\QUINTAR.INI", "C:\\Spiele\\QUINTAR.INI"},
          "\\\\server\\profiles\\max\\Quintara\\QUINTAR.INI",
          "\\\\server\\profiles\\max\\Quintara"}},
        // No place of the player's own: the delivered file is read and kept.
        {false, "", {{"C:\\Spiele\\QUINTAR.INI"}, "", ""}},
        {false, "Roaming", {{"C:\\Spiele\\QUINTAR.INI"}, "", ""}},
    };
    for (const auto& c : cases) {
        const kit::SettingsLocation found = findSettingsLocation("C:\\Spiele\\", "QUINTAR.INI", c.writable, c.appData);
        EXPECT_EQ(found.readFrom, c.expected.readFrom) << c.appData;
        EXPECT_EQ(found.writeTo, c.expected.writeTo) << c.appData;
        EXPECT_EQ(found.folder, c.expected.folder) << c.appData;
    }
}

}  // namespace
}  // namespace host::win32
