// Saving in a folder that other users write too (the system's temporary
// folder): a link planted there must not make us overwrite a file of the
// planter's choice, and a replaced file stays its owner's.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "countfile/count_file.h"
#include "tests/countfile/saved_table.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

// Another user than the test's: "nobody" on Linux.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

constexpr mode_t kSharedFolder = 01777;  // world-writable and sticky, as /tmp
constexpr mode_t kOpenFolder = 0777;     // world-writable, not sticky

enum class Owner { Us, Other };

// What the planted link leads to: the file itself, or the folder it is in
// (the save then names a file inside the link).
enum class LinkTo { File, Folder };

struct LinkCase {
    const char* name;
    mode_t folderMode;
    Owner folderOwner;
    Owner linkOwner;
    bool refused;
    LinkTo linkTo = LinkTo::File;
};

uid_t UidOf(Owner owner) { return owner == Owner::Us ? ::geteuid() : kOtherUser; }

using SharedFolderTest = TemporaryFolderTest;

class PlantedLink : public TemporaryFolderTest, public testing::WithParamInterface<LinkCase> {};

// The link sits in the shared folder and leads to a file, or to the folder
// of a file, outside it.
TEST_P(PlantedLink, IsFollowedOnlyWhenItsOwnerIsTrusted) {
    const LinkCase& c = GetParam();
    const fs::path shared = folder_ / "shared";
    const fs::path victim = folder_ / "victim.csv";
    const bool toFolder = c.linkTo == LinkTo::Folder;
    const fs::path link = shared / (toFolder ? "dirlink" : "evil.csv");
    const fs::path saved = toFolder ? link / "victim.csv" : link;
    fs::create_directory(shared);
    WriteFile(victim, test::kReplacedText);
    if (toFolder)
        fs::create_directory_symlink("..", link);
    else
        fs::create_symlink(victim, link);
    if (::lchown(link.c_str(), UidOf(c.linkOwner), static_cast<gid_t>(-1)) != 0 ||
        ::chown(shared.c_str(), UidOf(c.folderOwner), static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "only root can give files to another user";
    }
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);

    std::string message;
    try {
        SaveCountFile(saved, test::kSavedTable);
    } catch (const InOutError& error) {
        message = error.what();
    }
    if (c.refused) {
        EXPECT_EQ(message, "Not following another user's link in a shared folder: " + link.string());
        EXPECT_EQ(FileContents(victim), test::kReplacedText);
    } else {
        EXPECT_EQ(message, "");
        EXPECT_EQ(FileContents(victim), test::kSavedText);
    }
    EXPECT_TRUE(fs::is_symlink(link));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PlantedLink,
    testing::Values(
        LinkCase{"OtherUsersLinkInSharedFolder", kSharedFolder, Owner::Us, Owner::Other, true},
        LinkCase{"OurLinkInSharedFolder", kSharedFolder, Owner::Us, Owner::Us, false},
        LinkCase{"FolderOwnersLinkInSharedFolder", kSharedFolder, Owner::Other, Owner::Other, false},
        LinkCase{"OtherUsersLinkInOpenFolder", kOpenFolder, Owner::Us, Owner::Other, false},
        LinkCase{"OtherUsersFolderLinkInSharedFolder", kSharedFolder, Owner::Us, Owner::Other, true, LinkTo::Folder},
        LinkCase{"OurFolderLinkInSharedFolder", kSharedFolder, Owner::Us, Owner::Us, false, LinkTo::Folder},
        LinkCase{"OtherUsersFolderLinkInOpenFolder", kOpenFolder, Owner::Us, Owner::Other, false, LinkTo::Folder}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// A link chain is checked at every hop: the second link is the planted one.
TEST_F(SharedFolderTest, PlantedLinkFurtherAlongAChainIsRefused) {
    const fs::path shared = folder_ / "shared";
    const fs::path victim = folder_ / "victim.csv";
    fs::create_directory(shared);
    WriteFile(victim, test::kReplacedText);
    fs::create_symlink(victim, shared / "evil.csv");
    fs::create_symlink(shared / "evil.csv", folder_ / "mine.csv");
    if (::lchown((shared / "evil.csv").c_str(), kOtherUser, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "only root can give files to another user";
    }
    ASSERT_EQ(::chmod(shared.c_str(), kSharedFolder), 0);

    EXPECT_THROW(SaveCountFile(folder_ / "mine.csv", test::kSavedTable), InOutError);
    EXPECT_EQ(FileContents(victim), test::kReplacedText);
}

// Root replacing another user's file leaves it theirs, with its permissions.
TEST_F(SharedFolderTest, ReplacedFileKeepsItsOwnerGroupAndMode) {
    const fs::path file = folder_ / "theirs.csv";
    WriteFile(file, test::kReplacedText);
    if (::chown(file.c_str(), kOtherUser, kOtherGroup) != 0) GTEST_SKIP() << "only root can give files away";
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

    SaveCountFile(file, test::kSavedTable);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(FileContents(file), test::kSavedText);
    EXPECT_EQ(status.st_uid, kOtherUser);
    EXPECT_EQ(status.st_gid, kOtherGroup);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace quillon
