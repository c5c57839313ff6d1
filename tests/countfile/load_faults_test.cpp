// Loading files that are no count files, or unusual ones: the reader never
// crashes, and either reads every line into a row, stops at a short line and
// says so, or refuses the file as a whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "countfile/count_file.h"
#include "tests/countfile/line_count.h"
#include "tests/support/temporary_folder.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKilobyte = 1024;
constexpr std::size_t kMegabyte = kKilobyte * kKilobyte;

// Bytes from a fixed seed; with `withoutNul` every byte is 1..255.
std::string NoiseBytes(std::size_t size, bool withoutNul) {
    std::uint64_t state = 0x243F6A8885A308D3ull;
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        auto value = static_cast<unsigned char>(state >> 56);
        if (withoutNul && value == 0) value = 1;
        byte = static_cast<char>(value);
    }
    return bytes;
}

class LoadFaultsTest : public TemporaryFolderTest {
protected:
    fs::path Saved(const std::string& contents) {
        const fs::path path = folder_ / "loaded.csv";
        WriteFile(path, contents);
        return path;
    }
};

TEST_F(LoadFaultsTest, BinaryFileIsRefusedAsAWhole) {
    EXPECT_THROW(LoadCountFile(Saved(NoiseBytes(64 * kKilobyte, false))), NotTextFileError);
}

// Without a NUL byte the noise is text to the reader: it gets every line,
// stops at a short line and says which, or refuses the file at a line of more
// than four fields and says which.
TEST_F(LoadFaultsTest, NoiseWithoutNulGivesEveryLineOrAShortLineOrALongOne) {
    const std::string noise = NoiseBytes(64 * kKilobyte, true);
    CountFileLoad load;
    try {
        load = LoadCountFile(Saved(noise));
    } catch (const TooManyFieldsError& error) {
        EXPECT_GE(error.lineNumber(), 1);
        EXPECT_LE(static_cast<std::size_t>(error.lineNumber()), LineCount(noise));
        return;
    }
    if (load.shortLine) {
        EXPECT_EQ(static_cast<std::size_t>(load.shortLine->lineNumber()), load.rows.size());
    } else {
        EXPECT_EQ(load.rows.size(), LineCount(noise));
    }
}

TEST_F(LoadFaultsTest, HundredMegabyteFileLoadsEveryRow) {
    const std::string line = "123456,234567,345678,456789\r\n";
    const std::size_t lines = 100 * kMegabyte / line.size();
    const fs::path path = folder_ / "large.csv";
    {
        std::ofstream out(path, std::ios::binary);
        for (std::size_t i = 0; i < lines; ++i) out << line;
    }
    const CountFileLoad load = LoadCountFile(path);
    fs::remove(path);
    EXPECT_FALSE(load.shortLine);
    ASSERT_EQ(load.rows.size(), lines);
    EXPECT_EQ(load.rows.back(), (CountRow{"123456", "234567", "345678", "456789"}));
}

TEST_F(LoadFaultsTest, MegabyteLineLoadsWhole) {
    const std::string longCell(kMegabyte, '7');
    const CountFileLoad load = LoadCountFile(Saved(longCell + ",2,3,4\r\n5,6,7,8\r\n"));
    EXPECT_FALSE(load.shortLine);
    ASSERT_EQ(load.rows.size(), 2u);
    EXPECT_EQ(load.rows[0], (CountRow{longCell, "2", "3", "4"}));
    EXPECT_EQ(load.rows[1], (CountRow{"5", "6", "7", "8"}));
}

TEST_F(LoadFaultsTest, MegabyteOfBlanksIsAShortLine) {
    const CountFileLoad load = LoadCountFile(Saved("1,2,3,4\r\n" + std::string(kMegabyte, ' ') + "\r\n"));
    ASSERT_TRUE(load.shortLine);
    EXPECT_EQ(load.shortLine->lineNumber(), 2);
    EXPECT_EQ(load.shortLine->missingFieldIndex(), 0);
}

// A line without end is refused where it passes the limit, with its
// number, instead of being read into memory whole.
TEST_F(LoadFaultsTest, LineBeyondTheLimitIsRefusedWithItsNumber) {
    try {
        LoadCountFile(Saved("1,2,3,4\r\n" + std::string(kMaxLineBytes + 1, '7') + ",2,3,4\r\n"));
        ADD_FAILURE() << "the long line was read";
    } catch (const LineTooLongError& error) {
        EXPECT_EQ(error.lineNumber(), 2);
        EXPECT_EQ(std::string(error.what()),
                  "Line 2 is longer than " + std::to_string(kMaxLineBytes) + " bytes; this is not a count file");
    }
}

TEST_F(LoadFaultsTest, LineAtTheLimitLoads) {
    const std::string cell(kMaxLineBytes - 6, '7');
    const CountFileLoad load = LoadCountFile(Saved(cell + ",2,3,4\n"));
    EXPECT_EQ(load.rows, (CountTable{{cell, "2", "3", "4"}}));
}

// An endless input of NUL bytes: refused as no text after the limit's worth.
TEST_F(LoadFaultsTest, DevZeroIsRefusedAfterTheLimit) {
    try {
        LoadCountFile("/dev/zero");
        ADD_FAILURE() << "/dev/zero was read";
    } catch (const NotTextFileError& error) {
        EXPECT_EQ(error.lineNumber(), 1);
    }
}

TEST_F(LoadFaultsTest, MixedWindowsAndUnixLineEndsReadAlike) {
    const CountFileLoad load = LoadCountFile(Saved("1,2,3,4\r\n5,6,7,8\n9,10,11,12\r\n13,14,15,16"));
    EXPECT_FALSE(load.shortLine);
    EXPECT_EQ(load.rows, (CountTable{{"1", "2", "3", "4"},
                                     {"5", "6", "7", "8"},
                                     {"9", "10", "11", "12"},
                                     {"13", "14", "15", "16"}}));
}

// Lines ended by CR alone (as spreadsheets on old Macs save them): read as
// one line, every row after the first would be dropped without a word. The
// load must give all three rows or say that it stopped.
TEST_F(LoadFaultsTest, CarriageReturnLineEndsLoseNoRowSilently) {
    const CountFileLoad load = LoadCountFile(Saved("1,2,3,4\r5,6,7,8\r9,10,11,12\r"));
    if (!load.shortLine) {
        EXPECT_EQ(load.rows, (CountTable{{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10", "11", "12"}}));
    }
}

// UTF-16 text has a NUL byte beside every ASCII character.
TEST_F(LoadFaultsTest, Utf16WithByteOrderMarkIsRefused) {
    const std::string text = "10,40,35,15\r\n";
    std::string littleEndian = "\xFF\xFE";
    std::string bigEndian = "\xFE\xFF";
    for (char c : text) {
        littleEndian += {c, '\0'};
        bigEndian += {'\0', c};
    }
    EXPECT_THROW(LoadCountFile(Saved(littleEndian)), NotTextFileError);
    EXPECT_THROW(LoadCountFile(Saved(bigEndian)), NotTextFileError);
}

TEST_F(LoadFaultsTest, Utf8ByteOrderMarkIsSkippedAndOtherBytesKept) {
    // Latin-1 "é" and Shift-JIS "１" in cells: kept byte for byte, for the run to refuse.
    const CountFileLoad load = LoadCountFile(Saved("\xEF\xBB\xBF" "10,40,35,15\r\n\xE9,\x82\x50,3,4\r\n"));
    EXPECT_FALSE(load.shortLine);
    EXPECT_EQ(load.rows, (CountTable{{"10", "40", "35", "15"}, {"\xE9", "\x82\x50", "3", "4"}}));
}

}  // namespace
}  // namespace quillon
