// SPDX-License-Identifier: GPL-2.0-or-later
#include <filesystem>
#include <fstream>
#include <string_view>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/posix/Files.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Status = kit::FileContent::Status;

constexpr std::size_t Limit = 1 << 16;

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string contentOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return "<missing>";
    return {std::istreambuf_iterator<char>(file), {}};
}

// Rights are set as a player would set them; the program must honour them
// even when the tests run as root.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("quintara-files-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(folder_ / "QUINTAR.INI") << "SOUNDS=1\n";
    }
    void TearDown() override
    {
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        }
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }
    int entries(const fs::path& folder) const
    {
        return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
    }
    std::string ini() const { return (folder_ / "QUINTAR.INI").string(); }

    fs::path folder_;
};

TEST_F(FilesTest, ReadsRegularFilesTheUserMayReadUpToTheLimit)
{
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero");
    std::ofstream(folder_ / "full") << std::string(Limit, 'x');
    std::ofstream(folder_ / "over") << std::string(Limit + 1, 'x');
    std::ofstream(folder_ / "locked") << "SOUNDS=2\n";
    fs::permissions(folder_ / "locked", fs::perms::none);
    struct Case {
        fs::path path;
        Status status;
        std::size_t size;
    };
    for (const Case& c : {
             Case{folder_ / "QUINTAR.INI", Status::Read, 9},
             Case{folder_ / "full", Status::Read, Limit},
             Case{folder_ / "QUINTAR.999", Status::Missing, 0},
             Case{folder_ / "QUINTAR.INI" / "below", Status::Missing, 0},
             Case{folder_, Status::Unreadable, 0},
             Case{folder_ / "fifo", Status::Unreadable, 0},
             Case{"/dev/zero", Status::Unreadable, 0},
             Case{"/dev/urandom", Status::Unreadable, 0},
             Case{folder_ / "zero", Status::Unreadable, 0},
             Case{folder_ / "over", Status::Unreadable, 0},
             Case{folder_ / "locked", Status::Unreadable, 0},
         }) {
        const kit::FileContent content = readFile(c.path.string(), Limit);
        EXPECT_EQ(content.status, c.status) << c.path;
        EXPECT_EQ(content.bytes.size(), c.size) << c.path;
    }
}

TEST_F(FilesTest, ReplaceSwapsTheContentAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(ini()), "SOUNDS=2\r\n");
    ASSERT_TRUE(replaceFile((folder_ / "NEW.INI").string(), bytesOf("")));
    EXPECT_EQ(contentOf(folder_ / "NEW.INI"), "");
    EXPECT_EQ(entries(folder_), 2);
}

TEST_F(FilesTest, FailedReplaceKeepsTheOldAndRemovesTheTemporaryFile)
{
    EXPECT_FALSE(replaceFile((folder_ / "missing" / "QUINTAR.INI").string(), bytesOf("x")));
    fs::create_directory(folder_ / "QUINTAR.002");
    std::ofstream(folder_ / "QUINTAR.002" / "inside") << "kept";
    EXPECT_FALSE(replaceFile((folder_ / "QUINTAR.002").string(), bytesOf("x"))) << "cannot replace a folder";
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.002" / "inside"), "kept");
    EXPECT_EQ(entries(folder_), 2);
}

TEST_F(FilesTest, ProtectedFilesAndFoldersAreLeftAsTheyAre)
{
    for (const fs::perms rights :
         {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::none}) {
        fs::permissions(ini(), rights);
        EXPECT_FALSE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n"))) << static_cast<int>(rights);
        EXPECT_EQ(fs::status(ini()).permissions(), rights);
        fs::permissions(ini(), fs::perms::owner_all);
        EXPECT_EQ(contentOf(ini()), "SOUNDS=1\n");
        EXPECT_EQ(entries(folder_), 1);
    }
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(mayWriteFolder(folder_.string()));
    EXPECT_FALSE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_FALSE(replaceFile((folder_ / "NEW.INI").string(), bytesOf("SOUNDS=2\r\n")));
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_TRUE(mayWriteFolder(folder_.string()));
    EXPECT_EQ(contentOf(ini()), "SOUNDS=1\n");
    EXPECT_EQ(entries(folder_), 1);
}

TEST_F(FilesTest, ALinkIsWrittenThroughAndKept)
{
    fs::create_directories(folder_ / "dotfiles" / "games");
    const fs::path target = folder_ / "dotfiles" / "games" / "QUINTAR.INI";
    struct Case {
        const char* name;
        fs::path link;
        fs::path pointsTo;
    };
    for (const Case& c : {
             Case{"into the same folder", folder_ / "SAME.INI", "QUINTAR.INI"},
             Case{"into another folder", folder_ / "GAME.INI", target},
             Case{"relative, into another folder", folder_ / "REL.INI", "dotfiles/games/QUINTAR.INI"},
             Case{"over two links", folder_ / "TWICE.INI", "GAME.INI"},
         }) {
        std::ofstream(target) << "SOUNDS=1\r\n";
        std::ofstream(ini()) << "SOUNDS=1\r\n";
        fs::create_symlink(c.pointsTo, c.link);
        ASSERT_TRUE(replaceFile(c.link.string(), bytesOf(c.name))) << c.name;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
        EXPECT_EQ(fs::read_symlink(c.link), c.pointsTo) << c.name;
        EXPECT_EQ(contentOf(c.link), c.name);
        EXPECT_EQ(entries(folder_ / "dotfiles" / "games"), 1) << c.name << ": no temporary file left";
        EXPECT_FALSE(fs::exists(temporaryFileFor(fs::canonical(c.link).string()))) << c.name;
        EXPECT_FALSE(fs::exists(temporaryFileFor(c.link.string()))) << c.name;
    }
}

TEST_F(FilesTest, RefusedLinksAndOtherNodesAreLeftAsTheyAre)
{
    fs::create_symlink("QUINTAR.INI", folder_ / "LINK.INI");
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0644), 0);
    EXPECT_FALSE(replaceFile((folder_ / "LINK.INI").string(), bytesOf("x"), Links::Refuse));
    EXPECT_FALSE(replaceFile((folder_ / "fifo").string(), bytesOf("x"), Links::Refuse));
    EXPECT_FALSE(replaceFile((folder_ / "fifo").string(), bytesOf("x")));
    fs::create_symlink("fifo", folder_ / "FIFO.INI");
    EXPECT_FALSE(replaceFile((folder_ / "FIFO.INI").string(), bytesOf("x")));
    EXPECT_TRUE(fs::is_symlink(folder_ / "LINK.INI"));
    EXPECT_TRUE(fs::is_fifo(folder_ / "fifo"));
    EXPECT_EQ(contentOf(ini()), "SOUNDS=1\n");
    EXPECT_EQ(entries(folder_), 4);
}

TEST_F(FilesTest, OneTemporaryNamePerFileAStaleOneReused)
{
    EXPECT_EQ(temporaryFileFor(ini()), (folder_ / "QUINTAR.IN~").string());
    EXPECT_EQ(temporaryFileFor("/q/A~"), "/q/A#");
    std::ofstream(folder_ / "QUINTAR.IN~") << "left by a killed write, longer than the new content";
    ASSERT_TRUE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(ini()), "SOUNDS=2\r\n");
    EXPECT_EQ(entries(folder_), 1);

    // Another copy of the game writing at this very moment keeps the twin.
    std::ofstream(folder_ / "QUINTAR.IN~") << "being written";
    const int other = ::open((folder_ / "QUINTAR.IN~").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_FALSE(replaceFile(ini(), bytesOf("SOUNDS=1\r\n")));
    ::close(other);
    EXPECT_EQ(contentOf(ini()), "SOUNDS=2\r\n");
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.IN~"), "being written");
}

TEST_F(FilesTest, ANameAsLongAsTheSystemTakesIsReplaced)
{
    const fs::path longest = folder_ / (std::string(251, 'Q') + ".INI");
    std::ofstream(longest) << "SOUNDS=1\r\n";
    ASSERT_TRUE(fs::exists(longest));
    EXPECT_TRUE(replaceFile(longest.string(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(longest), "SOUNDS=2\r\n");
}

TEST_F(FilesTest, MakesMissingFoldersForTheUserAlone)
{
    const fs::path config = folder_ / "home" / ".config" / "quintara";
    EXPECT_TRUE(makeFolder(config.string() + "/"));
    EXPECT_TRUE(fs::is_directory(config));
    EXPECT_EQ(fs::status(config).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(makeFolder(config.string())) << "already there";
    EXPECT_FALSE(makeFolder(ini() + "/quintara")) << "below a file";
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(makeFolder((folder_ / "other" / "quintara").string()));
    EXPECT_FALSE(fs::exists(folder_ / "other"));
}

}  // namespace
}  // namespace host
