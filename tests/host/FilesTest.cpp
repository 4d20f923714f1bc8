// SPDX-License-Identifier: GPL-2.0-or-later
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/machine/Files.h"
#include "tests/support/FileBytes.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Status = kit::FileContent::Status;

// Largest size readFile is asked to take, 65536 bytes. The read test sets a file of exactly this
// size against one a single byte longer: the first is read whole, the second refused.
constexpr std::size_t Limit = 1 << 16;
// The game's first temporary name, and the next.
constexpr const char* Temporary = ".quintara-saving-0";
constexpr const char* NextTemporary = ".quintara-saving-1";
// A user other than the player, for files and links of someone else's.
constexpr uid_t OtherUser = 4242;
// Shared by SetUp, which appends the process number, and removeFoldersOfKilledRuns, which cuts the
// prefix off again to get that number back. Both rely on nothing but digits following it.
constexpr const char* FolderPrefix = "quintara-files-";

// Files of another user are made only where root asked for the tests that
// change the machine (QUINTARA_ROOT_TESTS=1), never in a package build.
bool rootTestsAsked()
{
    // getenv gives null for an unset variable, so the pointer has to be tested before a
    // string_view is built from it.
    const char* asked = std::getenv("QUINTARA_ROOT_TESTS");
    return ::geteuid() == 0 && asked && std::string_view(asked) == "1";
}

// Each run's folder is named after its process; one whose process is gone
// was left by a killed run.
void removeFoldersOfKilledRuns()
{
    // Works on names alone: "quintara-files-12345" gives process 12345, while "quintara-files-old"
    // is skipped before stol, which would throw on it.
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(FolderPrefix)) continue;
        const std::string digits = name.substr(std::string_view(FolderPrefix).size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 delivers nothing and merely asks whether the process exists. ESRCH means it
        // does not; a failure with EPERM means it runs under another user, so its folder stays.
        // The own number is left to SetUp.
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
            // With an error code a folder that cannot be removed is passed over; the overload
            // without one would throw and fail the test about to start.
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
}

using tests::bytesOf;
using tests::contentOf;

// Rights are set as a player would set them; the program must honour them
// even when the tests run as root.
class FilesTest : public ::testing::Test {
protected:
    // Process numbers are reused, so a folder with the present number may already exist and is
    // emptied first. Each test then starts with one entry, QUINTAR.INI, and the counts expected
    // from entries() include it.
    void SetUp() override
    {
        removeFoldersOfKilledRuns();
        folder_ = fs::temp_directory_path() / (FolderPrefix + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // The unnamed stream closes at the end of the statement, so the 9 bytes are in the file
        // before a test reads it. The same form is used for the other files made here.
        std::ofstream(folder_ / "QUINTAR.INI") << "SOUNDS=1\n";
    }
    void TearDown() override
    {
        // Rights come back from the outside in: a folder gets its own before the iterator steps
        // into it. Links are skipped because fs::permissions follows them, so the link "zero"
        // would change /dev/zero itself, and a dangling one would throw.
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        }
        // Deleting entries needs the right to write the folder holding them, and
        // MakesMissingFoldersForTheUserAlone ends with folder_ at read and execute. Those two are
        // enough for the walk above, but not for remove_all.
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }
    int entries(const fs::path& folder) const
    {
        // Counts direct children of any kind, hidden names included, so a temporary file left
        // behind shows up as one too many. What lies in subfolders is not counted.
        return static_cast<int>(std::distance(fs::directory_iterator(folder), {}));
    }
    std::string ini() const { return (folder_ / "QUINTAR.INI").string(); }

    fs::path folder_;
};

// Three outcomes are told apart: Read with the whole content, Missing when nothing is at the path,
// and Unreadable when something is there but is refused. The last two come with no bytes, so a
// file over the limit does not yield its first 65536.
TEST_F(FilesTest, ReadsRegularFilesTheUserMayReadUpToTheLimit)
{
    // An ordinary open of a FIFO for reading waits until a writer appears, and /dev/zero has no
    // end, so a reader that did not look at the kind of node could hang this test.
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

// The second call names a file that does not exist yet and gives it no bytes: both are valid, and
// the result is an empty file. The two entries are then QUINTAR.INI and NEW.INI.
TEST_F(FilesTest, ReplaceSwapsTheContentAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(ini()), "SOUNDS=2\r\n");
    ASSERT_TRUE(replaceFile((folder_ / "NEW.INI").string(), bytesOf("")));
    EXPECT_EQ(contentOf(folder_ / "NEW.INI"), "");
    EXPECT_EQ(entries(folder_), 2);
}

// replaceFile does not make a missing parent folder, and a folder under the wanted name stops it
// with the contents untouched. The two entries left are QUINTAR.INI and QUINTAR.002.
TEST_F(FilesTest, FailedReplaceKeepsTheOldAndRemovesTheTemporaryFile)
{
    EXPECT_FALSE(replaceFile((folder_ / "missing" / "QUINTAR.INI").string(), bytesOf("x")));
    fs::create_directory(folder_ / "QUINTAR.002");
    std::ofstream(folder_ / "QUINTAR.002" / "inside") << "kept";
    EXPECT_FALSE(replaceFile((folder_ / "QUINTAR.002").string(), bytesOf("x"))) << "cannot replace a folder";
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.002" / "inside"), "kept");
    EXPECT_EQ(entries(folder_), 2);
}

// Renaming over a file asks for rights on its folder, not on the file, so a write-protected file
// stays as it is only if its own rights are looked at too. The second half protects the folder
// instead, which stops both replacing and creating.
TEST_F(FilesTest, ProtectedFilesAndFoldersAreLeftAsTheyAre)
{
    for (const fs::perms rights :
         {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::none}) {
        fs::permissions(ini(), rights);
        EXPECT_FALSE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n"))) << static_cast<int>(rights);
        EXPECT_EQ(fs::status(ini()).permissions(), rights);
        // contentOf has to open the file, which an ordinary user cannot do while it has no rights
        // at all; hence the rights are compared first and given back before the content is.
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

// Writing through a link changes the file at its end, while the link keeps its exact text,
// relative or absolute. The temporary file must be gone from the target's folder as well as from
// the link's.
TEST_F(FilesTest, ALinkIsWrittenThroughAndKept)
{
    fs::create_directories(folder_ / "dotfiles" / "games");
    const fs::path target = folder_ / "dotfiles" / "games" / "QUINTAR.INI";
    struct Case {
        const char* name;
        fs::path link;
        fs::path pointsTo;
    };
    // The order matters, since links stay in place from case to case: TWICE.INI points to
    // GAME.INI, which the second case made, and so reaches the target in two steps.
    for (const Case& c : {
             Case{"into the same folder", folder_ / "SAME.INI", "QUINTAR.INI"},
             Case{"into another folder", folder_ / "GAME.INI", target},
             Case{"relative, into another folder", folder_ / "REL.INI", "dotfiles/games/QUINTAR.INI"},
             Case{"over two links", folder_ / "TWICE.INI", "GAME.INI"},
         }) {
        // Both possible targets go back to the old content, and the case's name serves as the new
        // one, so a match can only come from this case's write.
        std::ofstream(target) << "SOUNDS=1\r\n";
        std::ofstream(ini()) << "SOUNDS=1\r\n";
        fs::create_symlink(c.pointsTo, c.link);
        ASSERT_TRUE(replaceFile(c.link.string(), bytesOf(c.name))) << c.name;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.name;
        EXPECT_EQ(fs::read_symlink(c.link), c.pointsTo) << c.name;
        EXPECT_EQ(contentOf(c.link), c.name);
        EXPECT_EQ(entries(folder_ / "dotfiles" / "games"), 1) << c.name << ": no temporary file left";
        EXPECT_FALSE(fs::exists(folder_ / Temporary)) << c.name;
    }
}

// Links::Refuse turns down a link that the default would follow. A FIFO is turned down either way,
// also when reached through a link. The four entries are QUINTAR.INI, LINK.INI, fifo and FIFO.INI.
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

// Whatever lies under the game's temporary name is no temporary file of
// this write: it is left exactly as it is, and the settings are written all
// the same. Each plant is shown by what must stay of it.
TEST_F(FilesTest, WhatLiesUnderTheTemporaryNameIsLeftAndTheFileWrittenAllTheSame)
{
    const fs::path plant = folder_ / Temporary;
    const fs::path notes = folder_ / "notes.txt";
    // Carries the descriptor from the step that takes the lock to the check that closes it, so
    // that the lock is held during the replaceFile call between them.
    int lock = -1;
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> unchanged;
    };
    const std::vector<Case> cases{
        {"a hard link to a file of the player's", [&] { fs::create_hard_link(notes, plant); },
         [&] { return fs::hard_link_count(notes) == 2 && contentOf(notes) == "my notes\n"; }},
        {"a symbolic link to a file of the player's", [&] { fs::create_symlink(notes, plant); },
         [&] { return fs::is_symlink(plant) && contentOf(notes) == "my notes\n"; }},
        {"a dangling link", [&] { fs::create_symlink(folder_ / "plan", plant); },
         [&] { return fs::is_symlink(plant) && !fs::exists(folder_ / "plan"); }},
        {"a FIFO", [&] { ::mkfifo(plant.c_str(), 0600); }, [&] { return fs::is_fifo(plant); }},
        {"a folder",
         [&] {
             fs::create_directory(plant);
             std::ofstream(plant / "inside") << "kept";
         },
         [&] { return contentOf(plant / "inside") == "kept"; }},
        {"a file another copy of the game is writing",
         [&] {
             std::ofstream(plant) << "being written";
             // flock belongs to this one opening of the file, so it also blocks a lock tried
             // through another descriptor of the same process. The lock is what sets this file
             // apart from the unlocked leftovers that LeftoversOfKilledWritesAreCleared expects to
             // vanish.
             lock = ::open(plant.c_str(), O_RDONLY);
             ::flock(lock, LOCK_EX);
         },
         [&] {
             ::close(lock);
             return contentOf(plant) == "being written";
         }},
        {"a file of someone else's",
         [&] {
             std::ofstream(plant) << "theirs";
             // Without root the file cannot be given away and would count as the player's own
             // leftover. It is removed instead, the case becomes a plain write, and the check
             // below accepts that nothing is there.
             if (!rootTestsAsked() || ::chown(plant.c_str(), OtherUser, OtherUser) != 0) fs::remove(plant);
         },
         [&] { return !fs::exists(plant) || contentOf(plant) == "theirs"; }},
    };
    for (const Case& c : cases) {
        std::ofstream(notes) << "my notes\n";
        std::ofstream(ini()) << "SOUNDS=1\r\n";
        c.make();
        ASSERT_TRUE(replaceFile(ini(), bytesOf(c.what))) << c.what;
        EXPECT_EQ(contentOf(ini()), c.what);
        EXPECT_TRUE(c.unchanged()) << c.what;
        EXPECT_FALSE(fs::exists(folder_ / NextTemporary)) << c.what << ": the next name is gone again";
        // Removes the plant itself and not what a link points to, so notes.txt survives and its
        // hard link count is back to 1 for the next case. The two entries are QUINTAR.INI and
        // notes.txt.
        fs::remove_all(plant);
        EXPECT_EQ(entries(folder_), 2) << c.what;
    }
}

// The temporary names of old, the file's own name with its last character
// replaced by "~", are names a player's files may well have: beside the
// settings file, and beside the target of a link to a player's file.
TEST_F(FilesTest, APlayersFilesBesideTheFileAndBesideALinksTargetAreLeftAlone)
{
    fs::create_directories(folder_ / "notes");
    std::ofstream(folder_ / "QUINTAR.IN~") << "my own";
    std::ofstream(folder_ / "notes" / "plan") << "SOUNDS=1\r\n";
    std::ofstream(folder_ / "notes" / "pla~") << "the plan before";
    fs::create_symlink("notes/plan", folder_ / "GAME.INI");
    ASSERT_TRUE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n")));
    ASSERT_TRUE(replaceFile((folder_ / "GAME.INI").string(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(folder_ / "QUINTAR.IN~"), "my own");
    EXPECT_EQ(contentOf(folder_ / "notes" / "pla~"), "the plan before");
    EXPECT_EQ(contentOf(folder_ / "notes" / "plan"), "SOUNDS=2\r\n");
    // QUINTAR.INI, QUINTAR.IN~, GAME.INI and the folder notes; in notes, plan and pla~. A
    // temporary file left in either place would raise its count.
    EXPECT_EQ(entries(folder_), 4);
    EXPECT_EQ(entries(folder_ / "notes"), 2);
}

// A killed write leaves its temporary file; the next write clears every one
// the game left, whichever name it had, so at most one is ever there.
TEST_F(FilesTest, LeftoversOfKilledWritesAreCleared)
{
    // Both are regular files of the player's own that no process holds locked, which is what makes
    // them leftovers. Number 7 shows that clearing is not limited to the first name tried.
    for (const char* name : {Temporary, ".quintara-saving-7"}) {
        std::ofstream(folder_ / name) << "left by a killed write";
    }
    ASSERT_TRUE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(ini()), "SOUNDS=2\r\n");
    EXPECT_EQ(entries(folder_), 1);
}

// A link is followed to write only when the player may trust it: made by
// the player, or lying in a folder that is the player's alone; and never
// into a folder of another user. Making such links needs root.
TEST_F(FilesTest, LinksOfOthersAndLinksIntoOthersFoldersAreNotFollowed)
{
    if (!rootTestsAsked()) GTEST_SKIP() << "links of another user need root and QUINTARA_ROOT_TESTS=1";
    const fs::path notes = folder_ / "notes.txt";
    const fs::path theirs = folder_ / "theirs";
    fs::create_directories(theirs);
    ASSERT_EQ(::chown(theirs.c_str(), OtherUser, OtherUser), 0);
    struct Case {
        const char* what;
        fs::perms folderRights;
        // 0 stands for the player here, because the test gets this far only as root.
        uid_t linkOwner;
        fs::path pointsTo;
        bool followed;
        Status read;  // a link not to be trusted is not read through either
    };
    // Mode 02775: the group may write, so others could have put the link there. The sticky mode
    // below is 01777, as is usual for a shared temporary folder.
    const fs::perms shared = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read |
                             fs::perms::others_exec | fs::perms::set_gid;
    const fs::perms sticky = fs::perms::all | fs::perms::sticky_bit;
    for (const Case& c : {
             Case{"another's link in a group-shared folder", shared, OtherUser, notes, false, Status::Unreadable},
             Case{"another's link in a sticky folder", sticky, OtherUser, notes, false, Status::Unreadable},
             Case{"another's link in the player's own folder", fs::perms::owner_all, OtherUser, notes, true,
                  Status::Read},
             Case{"the player's link in a sticky folder", sticky, 0, notes, true, Status::Read},
             Case{"the player's link into another's folder", fs::perms::owner_all, 0, theirs / "QUINTAR.INI", false,
                  Status::Missing},
         }) {
        const fs::path game = folder_ / "game";
        fs::create_directory(game);
        std::ofstream(notes) << "my notes\n";
        fs::create_symlink(c.pointsTo, game / "QUINTAR.INI");
        // lchown changes the owner of the link itself; chown would follow it and give away
        // notes.txt, or fail where the target does not exist.
        ASSERT_EQ(::lchown((game / "QUINTAR.INI").c_str(), c.linkOwner, c.linkOwner), 0);
        fs::permissions(game, c.folderRights);
        // In the last case the link is the player's and may be followed for reading, but nothing
        // lies at its end, hence Missing. The write is refused all the same, because the folder it
        // leads to belongs to another user.
        EXPECT_EQ(readFile((game / "QUINTAR.INI").string(), Limit).status, c.read) << c.what;
        EXPECT_EQ(replaceFile((game / "QUINTAR.INI").string(), bytesOf("SOUNDS=2\r\n")), c.followed) << c.what;
        // A followed link shows the new settings at its target. Otherwise notes.txt keeps its
        // text, and the file in the other user's folder must not have come into being.
        EXPECT_EQ(contentOf(c.pointsTo), c.followed            ? "SOUNDS=2\r\n"
                                         : c.pointsTo == notes ? "my notes\n"
                                                               : "<missing>")
            << c.what;
        EXPECT_TRUE(fs::is_symlink(game / "QUINTAR.INI")) << c.what;
        EXPECT_EQ(entries(game), 1) << c.what;
        fs::remove_all(game);
        fs::remove_all(theirs / "QUINTAR.INI");
    }

    // A configuration folder linked into another user's folder is neither
    // made nor written.
    fs::create_directories(folder_ / "home");
    fs::create_directory_symlink(theirs, folder_ / "home" / ".config");
    EXPECT_FALSE(makeFolder((folder_ / "home" / ".config" / "quintara").string()));
    EXPECT_FALSE(replaceFile((folder_ / "home" / ".config" / "QUINTAR.INI").string(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(entries(theirs), 0);
}

TEST_F(FilesTest, ANameAsLongAsTheSystemTakesIsReplaced)
{
    // 251 + 4 gives 255 bytes, the longest name common Linux file systems take. A temporary name
    // made by adding even one character to it would be refused.
    const fs::path longest = folder_ / (std::string(251, 'Q') + ".INI");
    std::ofstream(longest) << "SOUNDS=1\r\n";
    ASSERT_TRUE(fs::exists(longest));
    EXPECT_TRUE(replaceFile(longest.string(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(longest), "SOUNDS=2\r\n");
}

// The new file keeps the old one's rights to read and write, and nothing
// more: no set-id, sticky or execute bit, and nobody else may write it when
// the old file was another user's.
TEST_F(FilesTest, TheNewFileKeepsNoMoreRightsThanToReadAndWrite)
{
    struct Case {
        mode_t old;
        bool others;
        mode_t kept;
    };
    // The kept mode is the old one masked with 0666: 04755 becomes 0644. If the old file was
    // another user's, the write bits of group and others go too, so 0666 becomes 0644 there but
    // stays 0666 for the player's own.
    for (const Case& c : {
             Case{0600, false, 0600},
             Case{0664, false, 0664},
             Case{0666, false, 0666},
             Case{04755, false, 0644},
             Case{06777, true, 0644},
             Case{0666, true, 0644},
         }) {
        if (c.others && !rootTestsAsked()) continue;
        std::ofstream(ini()) << "SOUNDS=1\r\n";
        ASSERT_EQ(::chmod(ini().c_str(), c.old), 0);
        if (c.others) {
            ASSERT_EQ(::chown(ini().c_str(), OtherUser, OtherUser), 0);
        }
        ASSERT_TRUE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n"))) << std::oct << c.old;
        struct stat status {};
        ASSERT_EQ(::stat(ini().c_str(), &status), 0);
        // The mask drops the file type but keeps the set-id and sticky bits in view, so one
        // carried over would fail the comparison.
        EXPECT_EQ(status.st_mode & 07777, c.kept) << std::oct << c.old;
        // Holds for the cases of another user's file as well: the replacement belongs to the
        // running user and does not take over the old owner.
        EXPECT_EQ(status.st_uid, ::geteuid());
    }
}

// Another user's files under the game's temporary names, as many as the
// game ever tried, in a sticky folder: the settings are written all the same.
TEST_F(FilesTest, NamesTakenBeforehandInAStickyFolderDoNotStopTheWrite)
{
    if (!rootTestsAsked()) GTEST_SKIP() << "files of another user need root and QUINTARA_ROOT_TESTS=1";
    fs::permissions(folder_, fs::perms::all | fs::perms::sticky_bit);
    for (int number = 0; number < 16; ++number) {
        const fs::path plant = folder_ / (".quintara-saving-" + std::to_string(number));
        std::ofstream(plant) << "theirs";
        ASSERT_EQ(::chown(plant.c_str(), OtherUser, OtherUser), 0);
    }
    ASSERT_TRUE(replaceFile(ini(), bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(ini()), "SOUNDS=2\r\n");
    // The 16 plants and QUINTAR.INI. Root could delete the plants despite the sticky bit, so the
    // count also shows that files of another owner are not cleared as leftovers.
    EXPECT_EQ(entries(folder_), 17);
}

// A folder whose path with the temporary file's name would pass the system's
// limit on paths is written all the same.
TEST_F(FilesTest, AFolderPathAsLongAsTheSystemTakesIsWritten)
{
    // Each step adds 201 characters, a separator and 200 letters, as long as the result stays
    // below 4080. The last part then fills up the rest and is at most 200 long, within the limit
    // for a single name.
    fs::path deep = folder_;
    while (deep.string().size() + 201 < 4080) deep /= std::string(200, 'd');
    // A start of 25 characters grows in 20 steps to 4045; the last part is then 4080 - 4045 - 1 =
    // 34 letters, and with its separator the path has exactly 4080.
    deep /= std::string(4080 - deep.string().size() - 1, 'e');
    ASSERT_EQ(deep.string().size(), 4080u);
    fs::create_directories(deep);
    // This path has 4080 + 1 + 11 = 4092 characters and still fits Linux's 4096, which includes
    // the closing null. With the 18 characters of the first temporary name it would be 4099, so
    // that file cannot be reached by its full path.
    const std::string file = (deep / "QUINTAR.INI").string();
    std::ofstream(file) << "SOUNDS=1\r\n";
    ASSERT_TRUE(replaceFile(file, bytesOf("SOUNDS=2\r\n")));
    EXPECT_EQ(contentOf(file), "SOUNDS=2\r\n");
    EXPECT_EQ(entries(deep), 1);
    const kit::FileContent read = readFile(file, Limit);
    EXPECT_EQ(read.status, Status::Read);
}

// All missing levels are made in one call, a trailing slash does no harm, and a folder that
// already exists counts as success.
TEST_F(FilesTest, MakesMissingFoldersForTheUserAlone)
{
    const fs::path config = folder_ / "home" / ".config" / "quintara";
    EXPECT_TRUE(makeFolder(config.string() + "/"));
    EXPECT_TRUE(fs::is_directory(config));
    EXPECT_EQ(fs::status(config).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(makeFolder(config.string())) << "already there";
    EXPECT_FALSE(makeFolder(ini() + "/quintara")) << "below a file";
    // Root could make the folder in spite of these rights, so the refusal has to come from looking
    // at them. No part of the path may be left behind.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(makeFolder((folder_ / "other" / "quintara").string()));
    EXPECT_FALSE(fs::exists(folder_ / "other"));
}

}  // namespace
}  // namespace host
