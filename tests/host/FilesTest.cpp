#include <filesystem>
#include <fstream>
#include <string_view>

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/Files.h"

namespace host {
namespace {

namespace fs = std::filesystem;

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string contentOf(const fs::path& path)
{
    const auto bytes = readFile(path.string());
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
}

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
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }
    int entries() const { return static_cast<int>(std::distance(fs::directory_iterator(folder_), {})); }

    fs::path folder_;
};

TEST_F(FilesTest, ReadGivesTheWholeFileAndNothingForAMissingOne)
{
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.INI"), "SOUNDS=1\n");
    EXPECT_EQ(readFile((folder_ / "QUINTAR.999").string()), std::nullopt);
    EXPECT_EQ(readFile(folder_.string()), std::nullopt) << "a folder is no file";
}

TEST_F(FilesTest, ReplaceSwapsTheContentAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(replaceFile((folder_ / "QUINTAR.INI").string(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.INI"), "SOUNDS=2\r\n");
    ASSERT_TRUE(replaceFile((folder_ / "NEW.INI").string(), bytesOf("")));
    EXPECT_EQ(contentOf(folder_ / "NEW.INI"), "");
    EXPECT_EQ(entries(), 2);
}

TEST_F(FilesTest, FailedReplaceKeepsTheOldAndRemovesTheTemporaryFile)
{
    EXPECT_FALSE(replaceFile((folder_ / "missing" / "QUINTAR.INI").string(), bytesOf("x")));
    fs::create_directory(folder_ / "QUINTAR.002");
    std::ofstream(folder_ / "QUINTAR.002" / "inside") << "kept";
    EXPECT_FALSE(replaceFile((folder_ / "QUINTAR.002").string(), bytesOf("x"))) << "cannot replace a folder";
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.002" / "inside"), "kept");
    EXPECT_EQ(entries(), 2);
}

TEST_F(FilesTest, ReadOnlyFolderKeepsTheOldFile)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(replaceFile((folder_ / "QUINTAR.INI").string(), bytesOf("SOUNDS=2\n")));
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.INI"), "SOUNDS=1\n");
    EXPECT_EQ(entries(), 1);
}

}  // namespace
}  // namespace host
