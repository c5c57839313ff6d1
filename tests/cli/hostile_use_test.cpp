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
     2},  // the table before the fault is whole (the record at fault is another's), then the file's record
    {"NulInTheNextTablesFirstRow",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + Table("a") + "b,1,2\0,3,4\n"s,
     "-:5:3: a NUL byte: this is not a text file",
     1,
     2},
    {"NulInsideATable",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + "a,20,80,60,40\na,40,6\0,75,25\n"s + Table("b"),
     "-:3:3: a NUL byte: this is not a text file",
     1,
     1},  // only the file's record: the table at fault might go on past it, so it is not fitted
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
     "-:8:1: [g=a] the rows of the table \"a\" do not stand together: they were on lines 2-4 and come again after "
     "another table; what was written for them covers those lines only; sort the rows by the grouping columns",
     1,
     3},
    {"OneRowComingBackLater",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + Table("p1") + Table("p2") + "p1,20,80,60,40\n" + Table("p3"),
     "-:8:1: [g=p1] the rows of the table \"p1\" do not stand together: they were on lines 2-4 and come again after "
     "another table; what was written for them covers those lines only; sort the rows by the grouping columns",
     1,
     4},
    {"ADuplicatedBlock",
     {"--json", "--fast", "--by", "g", "-"},
     kHeading + Table("a") + Table("b") + Table("a") + Table("b") + Table("c"),
     "-:11:1: [g=b] the rows of the table \"b\" do not stand together: they were on lines 5-7 and come again after "
     "another table; what was written for them covers those lines only; sort the rows by the grouping columns",
     1,
     5},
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

// A count file of ten million lines (190 MB, some 5 GB once held) is
// counted within the limit, not held, and refused for its length.
TEST(BoundedMemory, ACountFileOfTenMillionRowsIsCountedWithinAnAddressLimit) {
    for (const char* jobs : {"1", "2"}) {
        const Outcome run = Shell("ulimit -v " + std::to_string(kAddressLimitKiB) +
                                  "; awk 'BEGIN { for (i = 0; i < 10000000; ++i) print \"20,80,60,40\" }' | " +
                                  FitCommand({"--json", "--fast", "--jobs", jobs, "/dev/stdin"}));
        EXPECT_EQ(run.status, 1) << jobs << " jobs";
        EXPECT_EQ(run.err,
                  "/dev/stdin: The equal-variance fit takes at most 19 rows and the unequal-variance fit at most 18; "
                  "the table has 10000000.\n");
        EXPECT_NE(run.out.find(R"("kind":"too_many_rows")"), std::string::npos) << run.out;
    }
}

// Bytes of the input that a terminal would obey, or that are no UTF-8,
// never reach standard output as they are: the text reports escape control
// characters (line feeds too, within a value) as standard error does, and
// CSV writes U+FFFD for a byte that is no UTF-8, as JSON does.
struct CleanOutputCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string shown;           // a part of standard output
    std::vector<std::string> never;  // bytes standard output must not hold
};

const std::string kStudyHeading = "who,c,yes_noise,no_noise,yes_signal,no_signal\n";

// Two conditions of one participant, with the condition values given.
std::string TwoConditions(const std::string& participant, const std::string& first, const std::string& second) {
    return participant + "," + first + ",20,80,60,40\n" + participant + "," + first + ",40,60,75,25\n" + participant +
           "," + second + ",10,90,45,55\n" + participant + "," + second + ",30,70,65,35\n";
}

const CleanOutputCase kCleanOutputCases[] = {
    {"TitleSequenceInTheTextReport",
     {"--fast", "--by", "g", "-"},
     kHeading + Table("\x1b]0;owned\x07"),
     "- [g=\\x1b]0;owned\\x07]:\n",
     {"\x1b", "\x07"}},
    {"LineFeedInAQuotedValue",
     {"--fast", "--by", "g", "-"},
     kHeading + Table("\"a\nevil.csv:1\""),
     "- [g=a\\x0aevil.csv:1]:\n",
     {"\nevil.csv:1"}},
    {"InvalidUtf8InCsv", {"--csv", "--fast", "--by", "g", "-"}, kHeading + Table("a\xff"), "a\xEF\xBF\xBD,", {"\xff"}},
    {"TitleSequenceInAComparedCondition",
     {"--fast", "--by", "who", "--compare", "c", "-"},
     kStudyHeading + TwoConditions("p1", "a", "\x1b]0;owned\x07"),
     "\\x1b]0;owned\\x07 - a",
     {"\x1b", "\x07"}},
    {"InvalidUtf8InTheComparisonsCsv",
     {"--csv", "--fast", "--by", "who", "--compare", "c", "--summary", "-"},
     kStudyHeading + TwoConditions("p\xfe", "a", "b"),
     "p\xEF\xBF\xBD,",
     {"\xfe"}},
    {"ControlCharactersInTheSummary",
     {"--fast", "--by", "who", "--compare", "c", "--summary", "-"},
     kStudyHeading + TwoConditions("p1", "a", "b") + "p\x1b[2J,a,20,80,60,40\n",
     "not compared: p\\x1b[2J: ",
     {"\x1b"}},
};

void PrintTo(const CleanOutputCase& c, std::ostream* out) { *out << c.name; }

class CleanOutput : public testing::TestWithParam<CleanOutputCase> {};

TEST_P(CleanOutput, HoldsNoRawControlOrInvalidBytes) {
    const CleanOutputCase& c = GetParam();
    const Outcome run = QuillonFit(c.arguments, c.input);
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
    for (const std::string& bytes : c.never) EXPECT_EQ(run.out.find(bytes), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Inputs, CleanOutput, testing::ValuesIn(kCleanOutputCases),
                         [](const testing::TestParamInfo<CleanOutputCase>& info) { return info.param.name; });

// Two pictures to one file, or a picture over the count file read: one
// output would replace the other, so the command is refused before
// anything is read or written.
struct SharedPathCase {
    const char* name;
    std::vector<std::string> arguments;  // in the folder; "table.png" holds a count file
    std::string message;
};

const SharedPathCase kSharedPathCases[] = {
    {"FigureAndPlot",
     {"--figure", "same.png", "--plot", "same.png", "two.csv"},
     "quillon-fit: --plot and --figure both write \"same.png\"; give each picture a file of its own"},
    {"PlotAndProbabilityPlotByTwoNames",
     {"--plot", "./same.png", "--plot-prob", "same.png", "two.csv"},
     "quillon-fit: --plot and --plot-prob both write \"same.png\"; give each picture a file of its own"},
    {"FigureOverItsCountFile",
     {"--figure", "table.png", "table.png"},
     "quillon-fit: --figure would write over the count file \"table.png\""},
    {"PlotOverItsCountFileByALink",
     {"--plot", "link.png", "table.png"},
     "quillon-fit: --plot would write over the count file \"table.png\""},
};

class SharedPicturePath : public testing::TestWithParam<SharedPathCase> {};

TEST_P(SharedPicturePath, IsAUsageErrorAndWritesNothing) {
    const SharedPathCase& c = GetParam();
    TemporaryFolder folder{"quillon-fit-paths"};
    const std::string table = FileContents(fs::path(kDataDir) / "two_rows.csv");
    WriteFile(folder / "two.csv", table);
    WriteFile(folder / "table.png", table);
    fs::create_symlink("table.png", folder / "link.png");
    const Outcome run = Shell("cd " + Quoted(folder.path().string()) + " && " + FitCommand(c.arguments));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.err).front(), c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FileContents(folder / "table.png"), table);
    EXPECT_EQ(FolderEntries(folder.path()),
              (std::vector<fs::path>{folder / "link.png", folder / "table.png", folder / "two.csv"}));
}

INSTANTIATE_TEST_SUITE_P(Pictures, SharedPicturePath, testing::ValuesIn(kSharedPathCases),
                         [](const testing::TestParamInfo<SharedPathCase>& info) { return info.param.name; });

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
