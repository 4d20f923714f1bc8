// SPDX-License-Identifier: GPL-2.0-or-later
// Paths longer than Windows takes without asking: made whole and prefixed
// for the wide calls, and the speaker player started and playing from a
// folder 300 characters deep.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "host/windows/LongPaths.h"
#include "host/windows/Utf16.h"
#include "host/windows/WindowsChildProcess.h"

namespace host::win32 {
namespace {

TEST(LongPathsTest, LongPathsAreMadeWholeAndPrefixed)
{
    const std::wstring deep(280, L'x');
    const struct {
        std::wstring path;
        std::wstring expected;
    } cases[] = {
        {L"C:\\Spiele\\QUINTAR.004", L"C:\\Spiele\\QUINTAR.004"},
        {L"C:\\" + deep + L"\\QUINTAR.004", L"\\\\?\\C:\\" + deep + L"\\QUINTAR.004"},
        {L"C:/Spiele/../" + deep + L"/./QUINTAR.004", L"\\\\?\\C:\\" + deep + L"\\QUINTAR.004"},
        {L"\\\\server\\share\\" + deep + L"\\QUINTAR.004", L"\\\\?\\UNC\\server\\share\\" + deep + L"\\QUINTAR.004"},
        {L"\\\\?\\C:\\" + deep + L"\\QUINTAR.004", L"\\\\?\\C:\\" + deep + L"\\QUINTAR.004"},
    };
    for (const auto& c : cases) EXPECT_EQ(extendedLengthPath(c.path), c.expected) << utf8FromWide(c.path);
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
        CreateDirectoryW(extendedLengthPath(path_).c_str(), nullptr);
        while (path_.size() < 300) {
            path_ += L"\\Spiele " + std::wstring(std::min<std::size_t>(93, 300 - path_.size() - 8), L'x');
            made_.push_back(path_);
            CreateDirectoryW(extendedLengthPath(path_).c_str(), nullptr);
        }
    }
    ~LongFolder()
    {
        for (const wchar_t* name : {L"\\QUINTAR!.EXE", L"\\QUINTAR.004"})
            DeleteFileW(extendedLengthPath(path_ + name).c_str());
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder)
            RemoveDirectoryW(extendedLengthPath(*folder).c_str());
        RemoveDirectoryW(extendedLengthPath(made_.front().substr(0, made_.front().rfind(L'\\'))).c_str());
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
    ASSERT_TRUE(CopyFileW(L"QUINTAR!.EXE", extendedLengthPath(folder.path() + L"\\QUINTAR!.EXE").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(L"QUINTAR.004", extendedLengthPath(folder.path() + L"\\QUINTAR.004").c_str(), FALSE));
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
