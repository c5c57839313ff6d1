// Saving a count file when the file system fails: the error is raised with
// the platform's words, and a file that was there stays byte for byte.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <string>

#include "countfile/count_file.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

const std::string kOldContents = "10,40,35,15\r\n25,25,45,5\r\n";
const CountTable kNewTable = {{"1", "2", "3", "4"}};

// Far more than the 16 KiB file system made for the full-device case.
CountTable LargeTable() {
    return CountTable(4000, CountRow{"123456", "234567", "345678", "456789"});
}

// The save raises InOutError whose message starts with `reason`.
void ExpectSaveFails(const fs::path& path, const CountTable& table, const std::string& reason) {
    try {
        SaveCountFile(path, table);
        ADD_FAILURE() << "saving " << path << " did not fail";
    } catch (const InOutError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with(reason + ": ")) << error.what();
    }
}

using SaveFaultsTest = TemporaryFolderTest;

TEST_F(SaveFaultsTest, FullFileSystemKeepsTheOldFile) {
    const std::optional<fs::path> small = temporary_.MountTmpfs("small", "size=16k");
    if (!small) GTEST_SKIP() << "this process may not mount a tmpfs";
    const fs::path target = *small / "counts.csv";
    WriteFile(target, kOldContents);

    ExpectSaveFails(target, LargeTable(), "Disk full");
    EXPECT_EQ(FileContents(target), kOldContents);
    EXPECT_EQ(FolderEntries(*small), std::vector<fs::path>{target});  // no temporary file left
}

// A character device like /dev/full (made here, so the real one is never at
// risk): the save must write into it and fail, not put a file in its place.
TEST_F(SaveFaultsTest, DeviceThatIsFullRaisesDiskFullAndStaysADevice) {
    const fs::path device = folder_ / "full";
    constexpr unsigned kMemoryDevices = 1;
    constexpr unsigned kFullDevice = 7;
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(kMemoryDevices, kFullDevice)) != 0) {
        GTEST_SKIP() << "this process may not make device nodes";
    }
    ExpectSaveFails(device, kNewTable, "Disk full");
    EXPECT_TRUE(fs::is_character_file(device));
}

// Root ignores permission bits, so the folder is made read-only by mounting it so.
TEST_F(SaveFaultsTest, ReadOnlyFolderKeepsTheOldFileAndTakesNoNewOne) {
    const std::optional<fs::path> frozen = temporary_.MountTmpfs("frozen", "size=64k");
    if (!frozen) GTEST_SKIP() << "this process may not mount a tmpfs";
    const fs::path existing = *frozen / "counts.csv";
    WriteFile(existing, kOldContents);
    ASSERT_TRUE(RemountReadOnly(*frozen));

    ExpectSaveFails(existing, kNewTable, "File access denied");
    ExpectSaveFails(*frozen / "new.csv", kNewTable, "File access denied");
    EXPECT_EQ(FileContents(existing), kOldContents);
    EXPECT_EQ(FolderEntries(*frozen), std::vector<fs::path>{existing});
}

TEST_F(SaveFaultsTest, FolderThatIsAFileKeepsThatFile) {
    const fs::path file = folder_ / "counts.csv";
    WriteFile(file, kOldContents);

    ExpectSaveFails(file / "inside.csv", kNewTable, "Path not found");
    EXPECT_EQ(FileContents(file), kOldContents);
}

// A name that is a link (to a file kept in a synced folder, say): the save
// must replace the file it points to and leave the link a link.
TEST_F(SaveFaultsTest, SaveThroughALinkReplacesTheLinkedFile) {
    const fs::path real = folder_ / "real.csv";
    const fs::path link = folder_ / "link.csv";
    WriteFile(real, kOldContents);
    fs::create_symlink(real, link);

    SaveCountFile(link, kNewTable);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(FileContents(real), "1,2,3,4\r\n");
}

}  // namespace
}  // namespace quillon
