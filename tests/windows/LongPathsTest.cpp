// SPDX-License-Identifier: GPL-2.0-or-later
// The speaker player started, and playing, from a folder 300 characters
// deep: longer than Windows takes without asking.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "host/windows/RegularFiles.h"
#include "host/windows/Utf16.h"
#include "host/windows/WindowsChildProcess.h"

namespace host::win32 {
namespace {

std::wstring wide(const std::wstring& path)
{
    return longPath(utf8FromWide(path));
}

// A folder whose path is 300 characters long, made through the prefix and
// removed again with all that is in it.
class LongFolder {
public:
    LongFolder()
    {
        std::array<wchar_t, MAX_PATH + 1> temp{};
        path_ = std::wstring(temp.data(), GetTempPathW(static_cast<DWORD>(temp.size()), temp.data())) +
                L"Spiele f\u00fcr J\u00fcrgen";
        CreateDirectoryW(wide(path_).c_str(), nullptr);
        while (path_.size() < 300) {
            path_ += L"\\Spiele " + std::wstring(std::min<std::size_t>(93, 300 - path_.size() - 8), L'x');
            made_.push_back(path_);
            CreateDirectoryW(wide(path_).c_str(), nullptr);
        }
    }
    ~LongFolder()
    {
        for (const wchar_t* name : {L"\\QUINTAR!.EXE", L"\\QUINTAR.004"}) DeleteFileW(wide(path_ + name).c_str());
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder) RemoveDirectoryW(wide(*folder).c_str());
        RemoveDirectoryW(wide(made_.front().substr(0, made_.front().rfind(L'\\'))).c_str());
    }
    LongFolder(const LongFolder&) = delete;
    LongFolder& operator=(const LongFolder&) = delete;
    const std::wstring& path() const { return path_; }

private:
    std::wstring path_;
    std::vector<std::wstring> made_;
};

TEST(LongPathsTest, ThePlayerPlaysFromAFolderThreeHundredCharactersDeep)
{
    const LongFolder folder;
    ASSERT_EQ(folder.path().size(), 300u);
    // The tests run in the build folder, beside the player and the sounds.
    ASSERT_TRUE(CopyFileW(L"QUINTAR!.EXE", wide(folder.path() + L"\\QUINTAR!.EXE").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(L"QUINTAR.004", wide(folder.path() + L"\\QUINTAR.004").c_str(), FALSE));
    std::array<wchar_t, MAX_PATH + 1> temp{};
    const std::wstring samples =
        std::wstring(temp.data(), GetTempPathW(static_cast<DWORD>(temp.size()), temp.data())) + L"long-path.raw";
    DeleteFileW(samples.c_str());
    ASSERT_TRUE(SetEnvironmentVariableW(L"QUINTARA_AUDIO_FILE", samples.c_str()));
    const std::optional<int> status =
        runChildProcess(utf8FromWide(folder.path() + L"\\QUINTAR!.EXE"), utf8FromWide(folder.path() + L"\\QUINTAR.004"),
                        nullptr, [] { return true; });
    SetEnvironmentVariableW(L"QUINTARA_AUDIO_FILE", nullptr);
    EXPECT_EQ(status, 0);
    WIN32_FILE_ATTRIBUTE_DATA written{};
    ASSERT_TRUE(GetFileAttributesExW(samples.c_str(), GetFileExInfoStandard, &written));
    // QUINTAR.004 is a second of sound: 48000 samples of 2 bytes and more.
    EXPECT_GT(written.nFileSizeLow, 90000u);
    DeleteFileW(samples.c_str());
}

}  // namespace
}  // namespace host::win32
