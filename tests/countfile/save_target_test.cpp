// Saving to a name that is not simply a regular file: a symbolic link, a
// device, a named pipe, a very long name.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "countfile/count_file.h"
#include "tests/countfile/saved_table.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

// One layout of links and the file they end at. The first name of each pair is within the test's
// folder, but the text a link holds is relative to the folder of that link: "../b/real.csv" in
// a/link.csv leads to b/real.csv.
struct LinkCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> links;  // link, what it holds
    const char* saveName;
    const char* file;  // the file that the save must replace or create
    bool fileExists;
};

// Folders "a" and "b" in the test's folder; all names are within it.
class SaveThroughLink : public TemporaryFolderTest, public testing::WithParamInterface<LinkCase> {};

// Builds the links, saves through one of them, then checks links, file and folders. The last check
// adds up both folders: for the chain, two links and one file make 3 entries, so a temporary file
// left in either folder would show.
TEST_P(SaveThroughLink, ReplacesTheFileAndKeepsTheLinks) {
    fs::create_directory(folder_ / "a");
    fs::create_directory(folder_ / "b");
    const fs::path file = folder_ / GetParam().file;
    if (GetParam().fileExists) {
        WriteFile(file, test::kReplacedText);
        fs::permissions(file, fs::perms(0640));
    }
    // A symbolic link may be made before its target exists, which the case of a file not yet there
    // needs.
    for (const auto& [link, holds] : GetParam().links) fs::create_symlink(holds, folder_ / link);

    SaveCountFile(folder_ / GetParam().saveName, test::kSavedTable);

    for (const auto& [link, holds] : GetParam().links) {
        EXPECT_TRUE(fs::is_symlink(folder_ / link)) << link;
        // Compares the text stored in the link, so a link made anew with an absolute path would
        // fail even if it led to the same file.
        EXPECT_EQ(fs::read_symlink(folder_ / link), holds) << link;
    }
    // symlink_status does not follow links, so the file itself must be a regular one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(FileContents(file), test::kSavedText);
    if (GetParam().fileExists) {
        EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
    }
    // Nothing left beside the links and the file.
    EXPECT_EQ(FolderEntries(folder_ / "a").size() + FolderEntries(folder_ / "b").size(), GetParam().links.size() + 1);
}

// In the chain, the second hop must be resolved from folder b, where second.csv lies. Resolved
// from a, it would give a/real.csv, and the check on b/real.csv would fail.
INSTANTIATE_TEST_SUITE_P(
    Links, SaveThroughLink,
    testing::Values(LinkCase{"InTheSameFolder", {{"a/link.csv", "real.csv"}}, "a/link.csv", "a/real.csv", true},
                    LinkCase{"IntoAnotherFolder", {{"a/link.csv", "../b/real.csv"}}, "a/link.csv", "b/real.csv", true},
                    LinkCase{"Chain", {{"b/second.csv", "real.csv"}, {"a/first.csv", "../b/second.csv"}},
                             "a/first.csv", "b/real.csv", true},
                    LinkCase{"ToAFileNotYetThere", {{"a/link.csv", "../b/new.csv"}}, "a/link.csv", "b/new.csv", false}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

using SaveTargetTest = TemporaryFolderTest;

// The circle has no file at its end, so the save must give up with InOutError instead of following
// it for ever. The count of 2 shows that no temporary file stays behind.
TEST_F(SaveTargetTest, LinksInACircleAreRefused) {
    fs::create_symlink("b.csv", folder_ / "a.csv");
    fs::create_symlink("a.csv", folder_ / "b.csv");
    EXPECT_THROW(SaveCountFile(folder_ / "a.csv", test::kSavedTable), InOutError);
    EXPECT_TRUE(fs::is_symlink(folder_ / "a.csv"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "b.csv"));
    EXPECT_EQ(FolderEntries(folder_).size(), 2u);
}

// The temporary file's name must fit although the target's barely does.
TEST_F(SaveTargetTest, SavesUnderTheLongestName) {
    // 251 letters and ".csv" make 255 bytes, the usual limit for one name on Linux. A temporary
    // name made by adding to the target's would be too long.
    constexpr std::size_t kLongestFileName = 255;
    const fs::path target = folder_ / (std::string(kLongestFileName - 4, 'n') + ".csv");
    SaveCountFile(target, test::kSavedTable);
    EXPECT_EQ(FileContents(target), test::kSavedText);
    EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{target});
}

// Copies of the memory devices, so that the system's own are never at risk.
constexpr unsigned kMemoryDevices = 1;
// Minor numbers under the memory devices' major number, as for /dev/null and /dev/full: the first
// takes and drops all that is written, the second fails each write for want of space.
constexpr unsigned kNullDevice = 3;
constexpr unsigned kFullDevice = 7;

// The field minor shares its name with a macro of sys/sysmacros.h that takes an argument, so it
// must not be followed directly by an opening parenthesis.
struct DeviceCase {
    const char* name;
    unsigned minor;
    const char* reason;  // empty when the save succeeds
};

class SaveIntoDevice : public TemporaryFolderTest, public testing::WithParamInterface<DeviceCase> {};

TEST_P(SaveIntoDevice, WritesIntoItAndLeavesTheDevice) {
    const fs::path device = folder_ / "device";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(kMemoryDevices, GetParam().minor)) != 0) {
        GTEST_SKIP() << "this process may not make device nodes";
    }
    std::string reason;
    try {
        SaveCountFile(device, test::kSavedTable);
    } catch (const InOutError& error) {
        reason = error.what();
    }
    // The reason stays empty when nothing was thrown. For the full device the whole message must
    // be "Disk full: " and the device's path.
    EXPECT_EQ(reason, *GetParam().reason ? std::string(GetParam().reason) + ": " + device.string() : "");
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{device});
}

INSTANTIATE_TEST_SUITE_P(Devices, SaveIntoDevice,
                         testing::Values(DeviceCase{"TakesAll", kNullDevice, ""},
                                         DeviceCase{"Full", kFullDevice, "Disk full"}),
                         [](const testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

TEST_F(SaveTargetTest, SaveIntoANamedPipeReachesItsReader) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opened without blocking, the reading end does not wait for a writer, so one thread can hold
    // it and then save. It must be open before the save, which fails on a pipe without reader.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    SaveCountFile(pipe, test::kSavedTable);
    std::array<char, 64> received{};
    // The 13 bytes saved wait in the pipe while this end is open. Had nothing been written, the
    // read would return at once and the check on the size would fail.
    const ssize_t size = ::read(reader, received.data(), received.size());
    ::close(reader);

    ASSERT_GT(size, 0);
    EXPECT_EQ(std::string(received.data(), static_cast<std::size_t>(size)), test::kSavedText);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{pipe});
}

// Would wait for a reader for ever without the check.
TEST_F(SaveTargetTest, SaveIntoANamedPipeWithoutReaderFails) {
    const fs::path pipe = folder_ / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(SaveCountFile(pipe, test::kSavedTable), InOutError);
    // The failed save must neither remove the pipe nor put a regular file in its place.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{pipe});
}

}  // namespace
}  // namespace quillon
