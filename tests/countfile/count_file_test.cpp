/*
 * Saves and loads count files on the real file system and checks the bytes, the permissions and
 * the errors that result. SaveCountFile must either replace the target completely or leave the old
 * file untouched, with no other file left in the folder. LoadCountFile returns the rows together
 * with an optional short line, and throws when the file is not text or cannot be read.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cerrno>
#include <filesystem>
#include <string>

#include "countfile/count_file.h"
#include "countfile/csv_extension.h"
#include "tests/countfile/saved_table.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

// Written out, the rows take 11 and 10 characters plus CR LF each: 13 + 12 = 25 bytes.
const CountTable kExampleTable = {{"10", "40", "35", "15"}, {"25", "25", "45", "5"}};

using CountFileTest = TemporaryFolderTest;

TEST_F(CountFileTest, SavesTheExampleTableUnderTheNameAAsTwentyFiveBytes) {
    SaveCountFile(AddCsvExtension((folder_ / "a").string()), kExampleTable);
    fs::path saved = folder_ / "a.csv";
    EXPECT_EQ(FileContents(saved), "10,40,35,15\r\n25,25,45,5\r\n");
    EXPECT_EQ(fs::file_size(saved), 25u);
    // A helper file left over from saving would show up here as a second entry.
    EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{saved});
}

TEST_F(CountFileTest, ReplacesAnExistingFileAndKeepsItsPermissions) {
    fs::path target = folder_ / "data.csv";
    WriteFile(target, test::kReplacedText);
    // 0640 differs from the 0644 that a new file gets under the common umask 022, so permissions
    // that were not carried over are noticed.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    SaveCountFile(target, kExampleTable);
    EXPECT_EQ(FileContents(target), "10,40,35,15\r\n25,25,45,5\r\n");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
    EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{target});
}

TEST_F(CountFileTest, SaveAndLoadGiveBackTheTable) {
    fs::path target = folder_ / "round.csv";
    SaveCountFile(target, kExampleTable);
    CountFileLoad load = LoadCountFile(target);
    EXPECT_EQ(load.rows, kExampleTable);
    EXPECT_FALSE(load.shortLine);
}

// A file-size limit makes the write fail part way as a full disk does.
TEST_F(CountFileTest, SaveThatRunsOutOfSpaceLeavesTheOldFileByteForByte) {
    fs::path target = folder_ / "full.csv";
    WriteFile(target, test::kReplacedText);
    // A row takes 29 bytes with its line end, so the table needs 29 000 bytes, far past the limit
    // of 4096 set below.
    CountTable bigTable(1000, CountRow{"123456", "234567", "345678", "456789"});

    rlimit previousLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit smallLimit = previousLimit;
    // Lowering just the soft limit lets an unprivileged process raise it again afterwards.
    smallLimit.rlim_cur = 4096;
    // By default SIGXFSZ ends the process; once it is ignored, the write fails with EFBIG instead.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
    int errorCode = 0;
    std::string message;
    try {
        SaveCountFile(target, bigTable);
    } catch (const InOutError& error) {
        // Kept for later, so that the limit is lifted before any check runs. Without an exception
        // errorCode stays 0 and the check for EFBIG fails.
        errorCode = error.errorCode();
        message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    // Comes after the limit is restored, since until then an oversized write would raise the
    // signal again.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(errorCode, EFBIG);
    EXPECT_EQ(message, "Disk full: " + target.string());
    EXPECT_EQ(FileContents(target), test::kReplacedText);
    EXPECT_EQ(FolderEntries(folder_), std::vector<fs::path>{target});
}

TEST_F(CountFileTest, LoadOfABinaryFileRaisesNotText) {
    fs::path binary = folder_ / "image.csv";
    // The length is given because the text holds NUL bytes, at the first of which a plain C string
    // would end.
    WriteFile(binary, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    EXPECT_THROW(LoadCountFile(binary), NotTextFileError);
}

// The file is read through a buffer of a few kilobytes: with lines of
// 9 bytes, CR and LF of some line ends fall into different fills of it.
TEST_F(CountFileTest, LoadReadsLineEndsThatStraddleTheReadBuffer) {
    constexpr int kLines = 20000;
    // With fills of 4096 bytes, for example, the eighth would end at byte 32 768 = 3640 × 9 + 8,
    // between a CR and its LF.
    const std::string windowsLine = "1,2,3,4\r\n";
    const std::string oldMacLine = "1,2,3,4\r";
    for (const std::string& line : {windowsLine, oldMacLine}) {
        fs::path file = folder_ / "long.csv";
        std::string text;
        for (int i = 0; i < kLines; ++i) text += line;
        WriteFile(file, text);
        CountFileLoad load = LoadCountFile(file);
        // The message is evaluated only when the check fails, so shortLine is never dereferenced
        // while empty.
        EXPECT_FALSE(load.shortLine) << load.shortLine->what();
        EXPECT_EQ(load.rows, CountTable(kLines, CountRow{"1", "2", "3", "4"}));
    }
}

// Reading this process's memory from address 0 fails with an I/O error.
TEST_F(CountFileTest, LoadThatFailsToReadRaisesDiskReadError) {
    try {
        LoadCountFile("/proc/self/mem");
        ADD_FAILURE() << "an unreadable file was loaded";
    } catch (const InOutError& error) {
        EXPECT_EQ(std::string(error.what()), "Disk read error");
    }
}

TEST_F(CountFileTest, LoadKeepsTheRowsBeforeAShortLine) {
    fs::path file = folder_ / "short.csv";
    WriteFile(file, "1,2,3,4\r\n5,6\r\n");
    CountFileLoad load = LoadCountFile(file);
    EXPECT_EQ(load.rows, (CountTable{{"1", "2", "3", "4"}, {"5", "6", "", ""}}));
    ASSERT_TRUE(load.shortLine);
    EXPECT_EQ(load.shortLine->lineNumber(), 2);
    // The line number counts from 1 and the field index from 0: "5,6" fills fields 0 and 1, so 2
    // is the first one missing.
    EXPECT_EQ(load.shortLine->missingFieldIndex(), 2);
}

}  // namespace
}  // namespace quillon
