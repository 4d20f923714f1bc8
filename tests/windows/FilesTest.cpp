// SPDX-License-Identifier: GPL-2.0-or-later
// The game's files on Windows, by the rules they follow on Linux, in a
// folder whose name has umlauts and blanks, as a player's may.
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "host/machine/Files.h"
#include "host/windows/Utf16.h"
#include "tests/support/FileBytes.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Status = kit::FileContent::Status;

// 65536 bytes, far above every file the tests write, so a read given this limit is never refused
// for its size.
constexpr std::size_t Limit = 1 << 16;

using tests::bytesOf;
using tests::contentOf;

// Gives each test a fresh folder that holds just QUINTAR.INI, so entries() starts at 1 and the
// counts the tests expect build on that.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / (L"Spielstände für Jürgen " + std::to_wstring(GetCurrentProcessId()));
        // Process ids are reused, so a run that was cut short may have left a folder of this name.
        // When there is none, remove_all does nothing.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Binary mode keeps \r\n from being written as \r\r\n. The unnamed stream closes at the
        // end of the statement, so the file is no longer held open when the test begins.
        std::ofstream(folder_ / "QUINTAR.INI", std::ios::binary) << "SOUNDS=1\r\n";
    }
    void TearDown() override
    {
        // A test may leave a file read-only, and Windows refuses to delete such a file until the
        // attribute is cleared.
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder_);
    }
    // The path as the game holds it: UTF-8 bytes.
    std::string path(std::wstring_view name) const { return win32::utf8FromWide((folder_ / name).wstring()); }
    // Counts files and folders directly in the folder, not those further down. A temporary file
    // left behind therefore shows up as one too many.
    int entries() const { return static_cast<int>(std::distance(fs::directory_iterator(folder_), {})); }

    fs::path folder_;
};

TEST_F(FilesTest, ReadsRegularFilesOnlyAndWithinTheLimit)
{
    const kit::FileContent ini = readFile(path(L"QUINTAR.INI"), Limit);
    ASSERT_EQ(ini.status, Status::Read);
    EXPECT_EQ(std::string(ini.bytes.begin(), ini.bytes.end()), "SOUNDS=1\r\n");
    // The file is 10 bytes long, so a limit of 5 makes the read fail as a whole instead of
    // returning the first 5 bytes.
    EXPECT_EQ(readFile(path(L"QUINTAR.INI"), 5).status, Status::Unreadable);
    EXPECT_EQ(readFile(path(L"NOTHERE.INI"), Limit).status, Status::Missing);
    EXPECT_EQ(readFile(path(L"NOFOLDER\\QUINTAR.INI"), Limit).status, Status::Missing);
    EXPECT_EQ(readFile(win32::utf8FromWide(folder_.wstring()), Limit).status, Status::Unreadable);
    // Devices are no files, whatever folder they are named in.
    for (const char* device : {"NUL", "CON", "\\\\.\\NUL"})
        EXPECT_EQ(readFile(device, Limit).status, Status::Unreadable) << device;
}

TEST_F(FilesTest, ReplacesWholeWithNothingLeftBesideAndForwardSlashesWork)
{
    const std::string ini = path(L"QUINTAR.INI");
    ASSERT_TRUE(replaceFile(ini, bytesOf("SOUNDS=0\r\nCURSOR=1\r\n")));
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.INI"), "SOUNDS=0\r\nCURSOR=1\r\n");
    std::string forward = ini;
    std::replace(forward.begin(), forward.end(), '\\', '/');
    ASSERT_TRUE(replaceFile(forward, bytesOf("SOUNDS=1\r\n")));
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.INI"), "SOUNDS=1\r\n");
    ASSERT_TRUE(replaceFile(path(L"NEW.INI"), bytesOf("X")));
    // QUINTAR.INI and NEW.INI. A temporary file left by any of the three writes would make it
    // more.
    EXPECT_EQ(entries(), 2);
}

TEST_F(FilesTest, LeftoversOfKilledWritesAreClearedAndOneBeingWrittenIsPassedOver)
{
    // Nobody holds this one open once the statement ends, which is what sets it apart from the
    // next file.
    std::ofstream(folder_ / ".quintara-saving-0", std::ios::binary) << "half a file";
    std::ofstream(folder_ / ".quintara-saving-1", std::ios::binary) << "another copy of the game writes this";
    // Held as a writing copy of the game holds its file: for itself alone.
    const HANDLE writing = CreateFileW((folder_ / ".quintara-saving-1").c_str(), GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writing, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(replaceFile(path(L"QUINTAR.INI"), bytesOf("SOUNDS=0\r\n")));
    // With share mode 0 nobody else can open the file, so the handle has to go before contentOf
    // reads it below.
    CloseHandle(writing);
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.INI"), "SOUNDS=0\r\n");
    EXPECT_FALSE(fs::exists(folder_ / ".quintara-saving-0"));
    EXPECT_EQ(contentOf(folder_ / ".quintara-saving-1"), "another copy of the game writes this");
    // QUINTAR.INI and the file that was held; the abandoned one is gone.
    EXPECT_EQ(entries(), 2);
}

TEST_F(FilesTest, ReadOnlyFileAFolderAndAMissingFolderAreLeftAsTheyAre)
{
    const fs::path ini = folder_ / "QUINTAR.INI";
    ASSERT_TRUE(SetFileAttributesW(ini.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(replaceFile(path(L"QUINTAR.INI"), bytesOf("SOUNDS=0\r\n")));
    EXPECT_EQ(contentOf(ini), "SOUNDS=1\r\n");
    EXPECT_EQ(GetFileAttributesW(ini.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);

    fs::create_directory(folder_ / "FOLDER.INI");
    EXPECT_FALSE(replaceFile(path(L"FOLDER.INI"), bytesOf("X")));
    EXPECT_FALSE(replaceFile(path(L"NOFOLDER\\QUINTAR.INI"), bytesOf("X")));
    // An empty name appended to the folder gives the folder's own path with a separator at its
    // end, so this asks to replace a folder.
    EXPECT_FALSE(replaceFile(path(L""), bytesOf("X")));
    // QUINTAR.INI and FOLDER.INI: the refused writes left no temporary file either.
    EXPECT_EQ(entries(), 2);
}

TEST_F(FilesTest, FoldersAreMadeAndWritableOnesKnown)
{
    EXPECT_TRUE(mayWriteFolder(path(L"")));
    EXPECT_FALSE(mayWriteFolder(path(L"NOFOLDER")));
    EXPECT_FALSE(mayWriteFolder(path(L"QUINTAR.INI")));
    const std::string deep = path(L"Anwendungsdaten\\Quintara\\Spiel");
    ASSERT_TRUE(makeFolder(deep));
    EXPECT_TRUE(fs::is_directory(folder_ / L"Anwendungsdaten\\Quintara\\Spiel"));
    EXPECT_TRUE(mayWriteFolder(deep));
    // A folder that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(makeFolder(deep));
    // A file stands where the path needs a folder.
    EXPECT_FALSE(makeFolder(path(L"QUINTAR.INI\\BELOW")));
    // The probe file is gone again.
    EXPECT_EQ(entries(), 2);
}

// Deeper than the 260 characters of Windows' old limit: the folders are
// made, the file written and read back, and nothing else is left there.
TEST_F(FilesTest, PathsLongerThanTheOldLimitOfWindowsWork)
{
    std::wstring deep = folder_.wstring();
    // Each level adds a separator and 100 equal letters, a to d, so four levels add 404 characters
    // while each single name stays within the 255 a file system allows.
    for (int level = 0; level < 4; ++level) deep += L"\\" + std::wstring(100, L'a' + level);
    ASSERT_GT(deep.size(), 400u);
    const std::string folder = win32::utf8FromWide(deep);
    ASSERT_TRUE(makeFolder(folder));
    EXPECT_TRUE(mayWriteFolder(folder));
    const std::string ini = folder + "\\QUINTAR.INI";
    EXPECT_EQ(readFile(ini, Limit).status, Status::Missing);
    ASSERT_TRUE(replaceFile(ini, bytesOf("SOUNDS=2\r\n")));
    // The first write creates the file and this one replaces it, so both cases are tried at this
    // depth.
    ASSERT_TRUE(replaceFile(ini, bytesOf("SOUNDS=1\r\n")));
    const kit::FileContent read = readFile(ini, Limit);
    ASSERT_EQ(read.status, Status::Read);
    EXPECT_EQ(std::string(read.bytes.begin(), read.bytes.end()), "SOUNDS=1\r\n");
    int entries = 0;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((L"\\\\?\\" + deep + L"\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // FindFirstFileW has already delivered the first entry, so the body runs before the next one
    // is fetched.
    do {
        entries += std::wstring_view(found.cFileName) != L"." && std::wstring_view(found.cFileName) != L"..";
    } while (FindNextFileW(search, &found));
    FindClose(search);
    EXPECT_EQ(entries, 1);
    // The folders are removed here: the tests' own clean-up cannot reach so deep.
    EXPECT_TRUE(DeleteFileW((L"\\\\?\\" + deep + L"\\QUINTAR.INI").c_str()));
    for (int level = 0; level < 4; ++level) {
        // RemoveDirectoryW takes only empty folders, so the innermost goes first. Cutting at the
        // last backslash then names its parent, and after four rounds the test's own folder is
        // left for TearDown.
        EXPECT_TRUE(RemoveDirectoryW((L"\\\\?\\" + deep).c_str()));
        deep.resize(deep.rfind(L'\\'));
    }
}

// Files under every temporary name of earlier versions, held open by
// someone else so that they can be neither opened nor removed: the settings
// are written all the same.
TEST_F(FilesTest, NamesTakenBeforehandDoNotStopTheWrite)
{
    std::vector<HANDLE> held;
    for (int number = 0; number < 16; ++number) {
        const fs::path plant = folder_ / (".quintara-saving-" + std::to_string(number));
        std::ofstream(plant, std::ios::binary) << "theirs";
        // Share mode 0 grants others neither reading, writing nor deleting for as long as the
        // handle is open.
        held.push_back(
            CreateFileW(plant.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(held.back(), INVALID_HANDLE_VALUE);
    }
    // EXPECT and not ASSERT: the test must go on after a failure so that the handles are closed
    // and TearDown can delete the files.
    EXPECT_TRUE(replaceFile(path(L"QUINTAR.INI"), bytesOf("SOUNDS=0\r\n")));
    for (const HANDLE plant : held) CloseHandle(plant);
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.INI"), "SOUNDS=0\r\n");
    // The 16 held files and QUINTAR.INI.
    EXPECT_EQ(entries(), 17);
}

}  // namespace
}  // namespace host
