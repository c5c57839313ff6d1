// quillon-fit used as an attacker would use it: hostile long-format input,
// several jobs drawing pictures, a group of millions of rows under an
// address-space limit, memory running out, and a link to a folder planted
// in a shared folder. Each ends with its exit status and message, and
// leaves the files as they should be.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "quillon_fit_runner.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace quillon::testing;
using namespace std::string_literals;  // inputs with NUL bytes
using quillon::FileContents;
using quillon::FolderEntries;
using quillon::TemporaryFolder;
using quillon::WriteFile;
namespace fs = std::filesystem;

const std::string kHeading = "g,yes_noise,no_noise,yes_signal,no_signal\n";
// A table of three rows that fits without a warning.
const std::string kRows = "20,80,60,40\n40,60,75,25\n10,90,45,55\n";

// kRows, each row led by the grouping value `group`.
std::string Table(const std::string& group) {
    std::string table;
    for (const std::string& row : Lines(kRows)) table += group + "," + row + "\n";
    return table;
}

// `rows` rows of group `group`, each the same.
std::string RepeatedRows(const std::string& group, int rows) {
    std::string text;
    for (int k = 0; k < rows; ++k) text += group + ",1,2,3,4\n";
    return text;
}

// `text` with lone carriage returns (old Mac OS) for its line feeds.
std::string WithCarriageReturns(std::string text) {
    std::replace(text.begin(), text.end(), '\n', '\r');
    return text;
}

bool HasLine(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = Lines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct HostileInput {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;    // standard input
    std::string message;  // a line of standard error; empty: standard error stays empty
    int status;
    std::size_t records;  // JSON lines on standard output
};

const HostileInput kHostileInputs[] = {
    {"ByteOrderMarkBeforeAQuotedHeading",
     {"--json", "--fast", "--by", "participant", "-"},
     "\xEF\xBB\xBF\"participant\",\"yes_noise\",\"no_noise\",\"yes_signal\",\"no_signal\"\r\n" + Table("\"p1\""),
     "",
     0,
     1},
    {"LoneCarriageReturnLineEnds",
     {"--json", "--fast", "--by", "g", "-"},
     WithCarriageReturns(kHeading + Table("a") + Table("b")),
     "",
     0,
     2},
    {"HexadecimalCountX",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + Table("a") + "b,x10,90,45,55\n" + Table("c"),
     "-:5:2: [g=b] \"x10\" under \"yes_noise\" is not a whole number in decimal digits",
     1,
     3},
    {"HexadecimalCountDollar",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + "b,10,$10,45,55\n",
     "-:2:3: [g=b] \"$10\" under \"no_noise\" is not a whole number in decimal digits",
     1,
     1},
    {"HexadecimalCountZeroX",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + "b,10,90,0X10,55\n",
     "-:2:4: [g=b] \"0X10\" under \"yes_signal\" is not a whole number in decimal digits",
     1,
     1},
    {"CountColumnNamedTwice",
     {"--by", "g", "--counts", "yes_noise,yes_noise,yes_signal,YES_SIGNAL", "-"},
     "",
     "quillon-fit: --counts names the column \"yes_noise\" twice",
     2,
     0},
    {"GroupingColumnNamedTwice",
     {"--json", "--by", "p,P", "-"},
     "",
     "quillon-fit: --by names the column \"P\" twice",
     2,
     0},
    {"GroupingColumnNamedLikeACsvColumn",
     {"--csv", "--by", "file", "-"},
     "",
     "quillon-fit: --by file: --csv writes a column \"file\" of its own; rename the input's column, or use --json",
     2,
     0},
    {"LineFeedInAGroupValue",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + "\"a\nevil.csv:1: forged\",1,x,3,4\n",
     "-:2:3: [g=a\\x0aevil.csv:1: forged] \"x\" under \"no_noise\" is not a whole number in decimal digits",
     1,
     1},
    {"CarriageReturnInAGroupValue",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + "\"a\rb\",1,x,3,4\n",
     "-:2:3: [g=a\\x0db] \"x\" under \"no_noise\" is not a whole number in decimal digits",
     1,
     1},
    {"NulInAGroupValue",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + Table("a") + "b\0c,1,2,3,4\n"s,
     "-:5:1: a NUL byte: this is not a text file",
     1,
     1},  // the file's record: the table open at the fault might go on past it, so it is not fitted
    {"TwentyRows",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + RepeatedRows("a", 20) + Table("b"),
     "-:21: [g=a] The equal-variance fit takes at most 19 rows and the unequal-variance fit at most 18; the table "
     "has 20.",
     1,
     2},
    {"RowsOfAGroupApart",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + Table("a") + Table("b") + Table("a"),
     "-:8:1: the rows of the table \"a\" do not stand together: it began before another table; sort the rows by the "
     "grouping columns",
     1,
     3},
    {"AFolder", {"--json", "--by", "g", "."}, "", ".: Not a file: .", 1, 1},
};

void PrintTo(const HostileInput& input, std::ostream* out) { *out << input.name; }

class HostileInputs : public testing::TestWithParam<HostileInput> {};

TEST_P(HostileInputs, EndWithTheirStatusAndMessage) {
    const HostileInput& c = GetParam();
    const Outcome run = QuillonFit(c.arguments, c.input);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.message.empty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_TRUE(HasLine(run.err, c.message)) << run.err;
    // No value of the input starts a line of its own.
    EXPECT_FALSE(HasLine(run.err, "evil.csv:1: forged")) << run.err;
    EXPECT_EQ(Lines(run.out).size(), c.records) << run.out;
    EXPECT_EQ(run.out.find('\0'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HostileInputs, testing::ValuesIn(kHostileInputs),
                         [](const testing::TestParamInfo<HostileInput>& info) { return info.param.name; });

TEST(HostileInputs, ClosedStandardInputIsNamed) {
    const Outcome run = Shell(FitCommand({"--json", "--by", "g", "-"}) + " <&-");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "-: standard input is closed\n");
    EXPECT_EQ(Lines(run.out).size(), 1u) << "its record";
}

// A file name is bytes too: a line feed in it stays on the line of its message.
TEST(HostileInputs, ALineFeedInAFileNameStartsNoLine) {
    TemporaryFolder folder{"quillon-fit-name"};
    const fs::path file = folder / "x\nevil.csv:1: forged";
    WriteFile(file, kHeading + "a,1,x,3,4\n");
    const Outcome run = QuillonFit({"--fast", "--by", "g", file.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, (folder / "x\\x0aevil.csv:1: forged").string() +
                           ":2:3: [g=a] \"x\" under \"no_noise\" is not a whole number in decimal digits\n");
}

// The same picture with one job or two, by either way: the GUI
// application lives on the main thread and the program ends cleanly.
TEST(PicturesWithJobs, EndCleanlyAndAreWritten) {
    TemporaryFolder folder{"quillon-fit-jobs"};
    for (const char* option : {"--plot", "--plot-prob"}) {
        for (const char* jobs : {"1", "2", "4"}) {
            for (const bool fast : {false, true}) {
                const fs::path picture = folder / (std::string(option + 2) + jobs + (fast ? "fast" : "") + ".png");
                std::vector<std::string> arguments = {"--seed", "1", "--jobs", jobs, option, picture.string()};
                arguments.push_back(fast ? "--fast" : "--minimiser");
                arguments.push_back("two_rows.csv");
                const Outcome run = QuillonFit(arguments);
                EXPECT_EQ(run.status, 0) << FitCommand(arguments) << "\n" << run.err;
                EXPECT_EQ(run.err, "");
                EXPECT_TRUE(FileContents(picture).starts_with("\x89PNG")) << picture;
            }
        }
    }
}

// The awk program that writes a heading, `rows` rows of group "a", then kRows as group "b".
std::string LongGroupScript(long rows) {
    return "awk 'BEGIN { print \"g,yes_noise,no_noise,yes_signal,no_signal\"; for (i = 0; i < " + std::to_string(rows) +
           "; ++i) print \"a,1,2,3,4\"; print \"b,20,80,60,40\"; print \"b,40,60,75,25\"; print "
           "\"b,10,90,45,55\" }'";
}

// 400 MB of address space hold the program, its libraries and threads, but
// not the two million rows of the group (well over a gigabyte once held).
constexpr long kAddressLimitKiB = 400000;

TEST(BoundedMemory, AGroupOfMillionsOfRowsIsRefusedWithinAnAddressLimit) {
    for (const char* jobs : {"1", "2"}) {
        const Outcome run = Shell("ulimit -v " + std::to_string(kAddressLimitKiB) + "; " + LongGroupScript(2000000) +
                                  " | " + FitCommand({"--json", "--fast", "--jobs", jobs, "--by", "g", "-"}));
        EXPECT_EQ(run.status, 1) << jobs << " jobs";
        EXPECT_EQ(run.err,
                  "-:21: [g=a] The equal-variance fit takes at most 19 rows and the unequal-variance fit at most 18; "
                  "the table has 2000000.\n");
        const std::vector<std::string> records = Lines(run.out);
        ASSERT_EQ(records.size(), 2u) << jobs << " jobs";
        EXPECT_TRUE(records[0].ends_with(R"("kind":"too_many_rows","message":"The equal-variance fit takes at most 19 )"
                                         R"(rows and the unequal-variance fit at most 18; the table has 2000000.",)"
                                         R"("row":21,"column":null}})"))
            << records[0];
        EXPECT_TRUE(records[1].ends_with(R"("error":null})")) << "the group after it is fitted";
    }
}

// A count file is one table, read whole (the desktop program's grid takes
// any number of rows): millions of lines do not fit in the limit, and the
// program says so rather than abort.
TEST(BoundedMemory, MemoryRunningOutEndsWithAMessageAndStatus1) {
    for (const char* jobs : {"1", "2"}) {
        const Outcome run = Shell("ulimit -v " + std::to_string(kAddressLimitKiB) +
                                  "; awk 'BEGIN { for (i = 0; i < 4000000; ++i) print \"1,2,3,4\" }' | " +
                                  FitCommand({"--json", "--fast", "--jobs", jobs, "/dev/stdin"}));
        EXPECT_EQ(run.status, 1) << jobs << " jobs";
        EXPECT_EQ(run.err, "quillon-fit: out of memory; the results before this point are written, the rest are not\n");
    }
}

// Another user ("nobody") plants a link to a folder in a world-writable
// sticky folder; the picture is written through it only where the link may
// be trusted.
struct FolderLinkCase {
    const char* name;
    bool sticky;
    bool othersLink;
    bool refused;
};

const FolderLinkCase kFolderLinkCases[] = {
    {"OtherUsersLinkInStickyFolder", true, true, true},
    {"OurLinkInStickyFolder", true, false, false},
    {"OtherUsersLinkInOpenFolder", false, true, false},
};

class PlantedFolderLink : public testing::TestWithParam<FolderLinkCase> {};

TEST_P(PlantedFolderLink, IsFollowedOnlyWhenTrusted) {
    const FolderLinkCase& c = GetParam();
    constexpr uid_t kOtherUser = 65534;
    TemporaryFolder folder{"quillon-fit-link"};
    const fs::path shared = folder / "sticky";
    const fs::path victim = folder / "victim";
    fs::create_directories(shared);
    fs::create_directories(victim);
    WriteFile(victim / "precious.png", "precious");
    fs::create_symlink("../victim", shared / "dirlink");
    if (c.othersLink && ::lchown((shared / "dirlink").c_str(), kOtherUser, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    ASSERT_EQ(::chmod(shared.c_str(), c.sticky ? 01777 : 0777), 0);

    const fs::path target = shared / "dirlink" / "precious.png";
    const Outcome run = QuillonFit({"--fast", "--plot", target.string(), "two_rows.csv"});
    if (c.refused) {
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(HasLine(run.err, "two_rows.csv: Not following another user's link in a shared folder: " +
                                         (shared / "dirlink").string()))
            << run.err;
        EXPECT_EQ(FileContents(victim / "precious.png"), "precious");
    } else {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(FileContents(victim / "precious.png").starts_with("\x89PNG"));
    }
    EXPECT_EQ(FolderEntries(victim), std::vector<fs::path>{victim / "precious.png"}) << "a temporary file was left";
    EXPECT_TRUE(fs::is_symlink(shared / "dirlink"));
}

INSTANTIATE_TEST_SUITE_P(Folders, PlantedFolderLink, testing::ValuesIn(kFolderLinkCases),
                         [](const testing::TestParamInfo<FolderLinkCase>& info) { return info.param.name; });

}  // namespace
