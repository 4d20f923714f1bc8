// SPDX-License-Identifier: GPL-2.0-or-later
// The player's one argument through a Windows command line: whatever the
// path holds comes back whole, as the C runtime of the child splits it.
#include <string>

#include <gtest/gtest.h>
#include <windows.h>
// Needs windows.h before it.
#include <shellapi.h>

#include "host/windows/WindowsChildProcess.h"

namespace host::win32 {
namespace {

TEST(CommandLineTest, EveryArgumentComesBackWhole)
{
    for (const std::wstring argument :
         {L"C:\\Spiele\\QUINTAR.004", L"C:\\Program Files\\Quintara\\QUINTAR.004", L"", L"a\"b", L"ends in \\",
          L"ends in \\\\", L"\\\"\\\\\"", L"Jürgen's \"Spiele\"\\QUINTAR.004", L"tab\there", L"a b  c"}) {
        const std::wstring line = L"QUINTAR!.EXE " + commandLineArgument(argument);
        int count = 0;
        wchar_t** split = CommandLineToArgvW(line.c_str(), &count);
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(count, 2) << line;
        if (count == 2) {
            EXPECT_EQ(std::wstring(split[1]), argument) << line;
        }
        LocalFree(split);
    }
}

}  // namespace
}  // namespace host::win32
