// Many tables at once: long-format input (--by, --counts, standard input),
// --fast against the default run, and the progress bar on a terminal only.

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "quillon_fit_runner.h"

namespace {

using namespace quillon::testing;

// Drives the quillon-fit command line with small tables and checks its exit status, standard
// output and standard error as text. Most tests go through QuillonFit, which takes arguments and a
// text for standard input; Lines and Cells then cut the output so that single CSV cells can be
// compared by position. The progress bar needs a real terminal, so those tests go through
// StandardErrorOnTerminal, which starts the program itself and collects what the terminal shows.
// kHeading opens nearly all the inputs and kStudy is the shared good one, so a change to either
// moves the line and column numbers or the table counts expected further down.
const std::string kHeading = "participant,condition,yes_noise,no_noise,yes_signal,no_signal\n";

// Two participants, two conditions; p1's table "a" is the count file two_rows.csv.
const std::string kStudy = kHeading +
                           "p1,a,20,80,60,40\n"
                           "p1,a,40,60,75,25\n"
                           "p1,b,30,70,50,50\n"
                           "p1,b,15,85,40,60\n"
                           "p2,a,35,65,70,30\n"
                           "p2,a,5,95,30,70\n";

// Splits at each comma, with no notion of quotes. Empty cells are kept, so positions stay true:
// "a,,b" gives "a", "" and "b", and an empty line gives one empty cell. After the last comma find
// returns npos, and substr cuts the too-large length down to the rest of the line.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t comma = line.find(',');; comma = line.find(',', start)) {
        cells.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) return cells;
        start = comma + 1;
    }
}

TEST(LongFormat, FitsOneTablePerGroupWithItsValuesInFront) {
    const Outcome run = QuillonFit({"--csv", "--minimiser", "--seed", "1", "--by", "participant,condition", "-"}, kStudy);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // One heading, then an equal-variance and an unequal-variance line for each of the three
    // groups: 1 + 3 × 2 = 7.
    ASSERT_EQ(lines.size(), 1u + 3u * 2u) << run.out;
    EXPECT_TRUE(lines[0].starts_with("participant,condition,file,analysis,model,")) << lines[0];
    const std::vector<std::vector<std::string>> front = {
        {"p1", "a", "-", "conditions", "equal"}, {"p1", "a", "-", "conditions", "unequal"},
        {"p1", "b", "-", "conditions", "equal"}, {"p1", "b", "-", "conditions", "unequal"},
        {"p2", "a", "-", "conditions", "equal"}, {"p2", "a", "-", "conditions", "unequal"}};
    for (std::size_t k = 0; k < front.size(); ++k) {
        const std::vector<std::string> cells = Cells(lines[k + 1]);
        EXPECT_EQ(std::vector<std::string>(cells.begin(), cells.begin() + 5), front[k]) << lines[k + 1];
    }
    // The group's fit is the count file's, from neg_log_lik on.
    const Outcome file = QuillonFit({"--csv", "--minimiser", "--seed", "1", "two_rows.csv"});
    const std::vector<std::string> fileLines = Lines(file.out);
    ASSERT_EQ(fileLines.size(), 3u);
    for (int k = 1; k <= 2; ++k) {
        const std::vector<std::string> fromFile = Cells(fileLines[k]);
        const std::vector<std::string> fromGroup = Cells(lines[k]);
        EXPECT_EQ(std::vector<std::string>(fromGroup.begin() + 7, fromGroup.end()),
                  std::vector<std::string>(fromFile.begin() + 5, fromFile.end()));
    }
}

// JSON puts one object on a line for each table, so the second of three is p1, b. The text run
// groups by participant alone: the condition column is then neither a group nor a count, and p1's
// four rows make one table.
TEST(LongFormat, JsonAndTextCarryTheGroup) {
    const Outcome json = QuillonFit({"--json", "--fast", "--by", "participant,condition", "-"}, kStudy);
    EXPECT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> objects = Lines(json.out);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_TRUE(objects[1].starts_with(R"({"group":{"participant":"p1","condition":"b"},"file":"-",)")) << objects[1];
    const Outcome text = QuillonFit({"--fast", "--by", "participant", "-"}, kStudy);
    EXPECT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "- [participant=p1]:");
}

TEST(LongFormat, TakesTheCountColumnsByTheNamesGiven) {
    // The rows are those of two_rows.csv with the columns moved about. --counts lists YES/Noise,
    // NO/Noise, YES/Signal and NO/Signal in that order, so 60,40,20,80 is read as 20,80,60,40. The
    // names are given in lower case against "Hits" and "FA", so this also holds the match to
    // ignoring case.
    const std::string input =
        "Hits,Misses,FA,CR,who\n"
        "60,40,20,80,p1\n"
        "75,25,40,60,p1\n";
    const Outcome named = QuillonFit({"--csv", "--fast", "--by", "who", "--counts", "fa,cr,hits,misses", "-"}, input);
    const Outcome file = QuillonFit({"--csv", "--fast", "two_rows.csv"});
    EXPECT_EQ(named.status, 0) << named.err;
    ASSERT_EQ(Lines(named.out).size(), 3u);
    EXPECT_EQ(Cells(Lines(named.out)[2]).at(6), Cells(Lines(file.out)[2]).at(5)) << "neg_log_lik";
}

struct InputFault {
    // Ends up in the test's name, so it must be unique in the table and made of letters, digits
    // and underscores.
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string message;  // standard error holds this line
    // 1 where the input is at fault, 2 where the command line is.
    int status;
};

const InputFault kInputFaults[] = {
    {"MissingColumn",
     {"--by", "participant", "-"},
     "participant,yes_noise,no_noise,yes_signal\np1,1,2,3\n",
     "-:1: the heading has no column \"no_signal\"",
     1},
    {"BadCell",
     {"--by", "participant", "-"},
     kHeading + "p1,a,20,80,60,40\np1,a,20,x,60,40\n",
     "-:3:4: [participant=p1] \"x\" under \"no_noise\" is not a whole number in decimal digits",
     1},
    {"RowWithoutNoiseTrials",
     {"--by", "participant", "-"},
     kHeading + "p1,a,20,80,60,40\np1,a,0,0,60,40\n",
     "-:3:3: [participant=p1] Row 2, columns 1 and 2: \"0\" and \"0\" leave no Noise trials.",
     1},
    {"RowsApart",
     {"--by", "participant", "-"},
     kHeading + "p1,a,20,80,60,40\np2,a,20,80,60,40\np1,b,1,2,3,4\n",
     "-:4:1: [participant=p1] the rows of the table \"p1\" do not stand together: they were on lines 2-2 and come "
     "again after another table; what was written for them covers those lines only; sort the rows by the grouping "
     "columns",
     1},
    {"NoRows", {"--by", "participant", "-"}, kHeading, "-: there are no rows of counts after the heading line", 1},
    // --compare names a cell the fits refuse at its place in the input, as --by does.
    {"ComparedRowWithoutNoiseTrials",
     {"--fast", "--by", "participant", "--compare", "condition", "-"},
     kHeading + "p1,a,20,80,60,40\np1,b,20,80,60,40\np1,b,0,0,60,40\n",
     "-:4:3: [participant=p1] Row 2, columns 1 and 2: \"0\" and \"0\" leave no Noise trials.",
     1},
    {"ComparedCountTooLarge",
     {"--fast", "--by", "participant", "--compare", "condition", "-"},
     kHeading + "p1,a,20,80,60,40\np1,b,20,80,60,2147483648\n",
     "-:3:6: [participant=p1] Row 1, column 4 (NO/Signal): \"2147483648\" is too large; the largest count is "
     "2147483647.",
     1},
    {"CountTooLargeInACountFile",
     {"--fast", "too_large.csv"},
     "",
     "too_large.csv:1: Row 1, column 2 (NO/Noise): \"10000000000000000000\" is too large; the largest count is "
     "2147483647.",
     1},
    {"CountsWithoutBy", {"--counts", "a,b,c,d", "one_row.csv"}, "", "quillon-fit: --counts goes with --by", 2},
    {"ThreeCountNames",
     {"--by", "g", "--counts", "a,b,c", "-"},
     "",
     "quillon-fit: --counts wants the four headings of YES/Noise, NO/Noise, YES/Signal and NO/Signal, not \"a,b,c\"",
     2},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in InputFault's namespace;
// a failure then shows the case's name and not a dump of its bytes.
void PrintTo(const InputFault& fault, std::ostream* out) { *out << fault.name; }

class LongFormatFaults : public testing::TestWithParam<InputFault> {};

TEST_P(LongFormatFaults, SayWhereAndEndWithTheirStatus) {
    const InputFault& fault = GetParam();
    const Outcome run = QuillonFit(fault.arguments, fault.input);
    EXPECT_EQ(run.status, fault.status);
    const std::vector<std::string> lines = Lines(run.err);
    // Compares whole lines, so a message with more or less text fails, while other lines around it
    // on standard error are allowed.
    EXPECT_NE(std::find(lines.begin(), lines.end(), fault.message), lines.end()) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Inputs, LongFormatFaults, testing::ValuesIn(kInputFaults),
                         [](const testing::TestParamInfo<InputFault>& info) { return info.param.name; });

// The tables before a fault are fitted and written; JSON names the input's line and column.
TEST(LongFormat, ABadCellFailsItsTableOnly) {
    const Outcome run = QuillonFit({"--json", "--fast", "--by", "participant,condition", "-"},
                                   kHeading + "p1,a,20,80,60,40\np1,b,20,80,6x,40\np2,a,20,80,60,40\n");
    // One bad table is enough for status 1, although the other two are fitted.
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> objects = Lines(run.out);
    // The bad table still gets its object, in its own place, so the output has as many lines as
    // the input has groups.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_NE(objects[0].find(R"("error":null)"), std::string::npos);
    EXPECT_NE(objects[1].find(R"("kind":"invalid_table")"), std::string::npos) << objects[1];
    EXPECT_NE(objects[1].find(R"("row":3,"column":5)"), std::string::npos) << objects[1];
    EXPECT_NE(objects[2].find(R"("error":null)"), std::string::npos);
}

// Every figure of --fast's CSV against the default run's, less the
// evaluations: within 1e-9 where the table has a maximum (the unequal-
// variance fit of corrected_point.csv has none: no figure to compare).
TEST(FastFit, GivesTheDefaultRunsFigures) {
    for (const char* file : {"two_rows.csv", "corrected_point.csv"}) {
        const std::vector<std::string> fast = Lines(QuillonFit({"--csv", "--fast", file}).out);
        const std::vector<std::string> slow = Lines(QuillonFit({"--csv", "--minimiser", "--seed", "1", file}).out);
        // The loop indexes both runs by the same k, so unequal lengths must stop the test here.
        ASSERT_EQ(fast.size(), slow.size()) << file;
        for (std::size_t k = 1; k < fast.size(); ++k) {
            const std::vector<std::string> f = Cells(fast[k]);
            const std::vector<std::string> s = Cells(slow[k]);
            ASSERT_EQ(f.size(), s.size());
            EXPECT_EQ(f[4], "0") << "no minimiser, no evaluations";
            EXPECT_EQ(f[3], s[3]) << file << ": polished";
            // The flag itself has just been compared; past this point both runs claim a maximum,
            // and their figures can be held against each other.
            if (s[3] != "true") continue;
            for (std::size_t c = 5; c < f.size(); ++c) {
                // An empty cell means no figure and must be empty both ways. strtold would turn it
                // into 0, which could pass for a figure close to 0.
                if (f[c].empty() || s[c].empty()) {
                    EXPECT_EQ(f[c], s[c]) << file << " column " << c;
                    continue;
                }
                // strtold: a p-value may lie below the smallest normal real.
                const long double a = std::strtold(f[c].c_str(), nullptr);
                const long double b = std::strtold(s[c].c_str(), nullptr);
                // Relative for large figures and absolute below 1: for 250 the allowance is
                // 2.5e-7, for 0.02 it is 1e-9. A NaN on either side fails, since the comparison is
                // then false.
                EXPECT_LE(std::fabs(a - b), 1e-9L * std::fmax(1.0L, std::fabs(b))) << file << " column " << c;
            }
        }
    }
}

// The warnings of a run less what only one way can say: that the minimiser
// failed, and which point stands for a fit without a maximum.
std::vector<std::string> Causes(const std::string& err) {
    std::vector<std::string> causes;
    for (const std::string& line : Lines(err)) {
        if (line.find("The minimiser did not reach the maximum") != std::string::npos) continue;
        // Without that clause find gives npos and the line is kept whole.
        causes.push_back(line.substr(0, line.find("; the estimates are")));
    }
    return causes;
}

// Tables that once ended in different classes, or with different exit
// statuses, by the two ways; each now ends with its class both ways.
TEST(FastFit, EndsWithTheDefaultRunsClassSentenceAndStatus) {
    struct Case {
        // Rows apart by spaces, each with its four counts in the order of kHeading.
        const char* rows;
        const char* cause;  // of the unequal-variance fit
    };
    // The zeros carry the cause in several cases. In "30,20,50,0 20,30,40,0" the NO/Signal count
    // is 0 in both rows, so every Signal trial was a YES; in "0,50,20,30 0,50,40,10" the YES/Noise
    // count is 0 in both, so every Noise trial was a NO.
    const Case cases[] = {
        {"155,26,64,0 45,96,146,1 13,18,32,1", "sigma_s falls to its floor 0.001"},
        {"12,10,6,15 7,9,18,17", "sigma_s falls to its floor 0.001"},
        {"52,28,27,0 14,66,26,1", "sigma_s falls to its floor 0.001"},
        {"25,2,77,0 24,3,77,0 1,26,0,77", "sigma_s falls to its floor 0.001"},
        {"0,50,0,50 30,20,50,0", "mu_s runs off to fit the zero cells of row 2 exactly"},
        {"30,20,50,0 20,30,40,0", "Every Signal trial was answered YES"},
        {"0,50,20,30 0,50,40,10", "Every Noise trial was answered NO"},
        {"10,10,10,10 20,80,60,40 30,70,50,50", "sigma_s grows without bound"},
    };
    for (const Case& c : cases) {
        std::string input = kHeading;
        std::istringstream rows(c.rows);
        // Reading with >> splits at the spaces, and the same "p,t," before each row keeps a case
        // in one table: the first becomes three lines starting with "p,t,155,26,64,0".
        for (std::string row; rows >> row;) input += "p,t," + row + "\n";
        const Outcome fast = QuillonFit({"--json", "--fast", "--by", "participant,condition", "-"}, input);
        const Outcome slow = QuillonFit({"--json", "--minimiser", "--seed", "1", "--by", "participant,condition", "-"}, input);
        // A fit without a maximum is a warning, not a failure, so both ways end with 0.
        EXPECT_EQ(fast.status, 0) << c.rows << "\n" << fast.err;
        EXPECT_EQ(slow.status, 0) << c.rows << "\n" << slow.err;
        EXPECT_EQ(Causes(fast.err), Causes(slow.err)) << c.rows;
        const std::vector<std::string> lines = Lines(fast.err);
        // Both texts must be on one line; otherwise a cause reported for the equal-variance fit
        // would satisfy the check.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("Unequal variance: ") != std::string::npos && line.find(c.cause) != std::string::npos;
        })) << c.rows << "\n"
            << fast.err;
    }
}

// Far longer than any run of these tests takes.
constexpr unsigned kLongestRunSeconds = 60;

// quillon-fit with its standard error on a new pseudo-terminal; what the
// terminal got.
std::string StandardErrorOnTerminal(const std::vector<std::string>& arguments) {
    int terminal = -1;
    // The child gets the new terminal as its standard input, output and error; the parent holds
    // the other end and reads there what the child writes.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        // A run that hangs is ended, so the test fails instead of waiting for ever.
        alarm(kLongestRunSeconds);
        // Standard output stays off the terminal, as in a pipeline.
        std::freopen("/dev/null", "w", stdout);
        // The file names in the arguments are relative to the data directory. Failures in the
        // child leave through _exit, so it neither runs the test program's exit handlers nor
        // flushes its copied buffers.
        if (chdir(kDataDir.c_str()) != 0) _exit(127);
        // execv wants an array of char* that ends with a null pointer, hence the casts and the
        // last push_back. The strings belong to `arguments`, which lives until the program is
        // replaced. The alarm set above stays pending across execv.
        std::vector<char*> argv{const_cast<char*>(QUILLON_FIT_PATH)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(QUILLON_FIT_PATH, argv.data());
        _exit(127);
    }
    std::string seen;
    char buffer[4096];
    // Ends at 0 or at an error: on Linux, reading this end fails with EIO once the child has
    // closed its side. It must come before waitpid, because a child that fills the terminal's
    // buffer waits for a reader and would not exit.
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) seen.append(buffer, got);
    int status = 0;
    waitpid(child, &status, 0);
    close(terminal);
    return seen;
}

TEST(ProgressBar, IsDrawnOnATerminalOnly) {
    const std::vector<std::string> twoFiles = {"--fast", "one_row.csv", "two_rows.csv"};
    const std::string terminal = StandardErrorOnTerminal(twoFiles);
    EXPECT_NE(terminal.find("2/2 tables"), std::string::npos) << terminal;
    const Outcome redirected = QuillonFit(twoFiles);
    EXPECT_EQ(redirected.err.find("tables"), std::string::npos) << redirected.err;
    // One table, or --progress's own lines: no bar.
    EXPECT_EQ(StandardErrorOnTerminal({"--fast", "two_rows.csv"}).find("tables"), std::string::npos);
    // Two tables would earn a bar, so it is --progress that keeps it away here.
    EXPECT_EQ(StandardErrorOnTerminal({"--progress", "--minimiser", "--seed", "1", "two_rows.csv", "two_rows.csv"}).find("tables"),
              std::string::npos);
}

// A named pipe can be read only once: the bar shows the tables as they are
// done, without counting them ahead, and the run reads every table.
TEST(ProgressBar, ReadsANamedPipeOnlyOnce) {
    // The process id keeps test programs running side by side apart; mkfifo fails if the name is
    // already taken.
    const std::string pipe = testing::TempDir() + "quillon-fit-pipe-" + std::to_string(getpid());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe to write waits for a reader, so the writer needs a process of its own. It
    // writes the study once; a second opening to read would find no writer and hang until the
    // alarm ends the run.
    const pid_t writer = fork();
    if (writer == 0) {
        std::FILE* out = std::fopen(pipe.c_str(), "w");
        // The text may sit in the stream's buffer until fclose, so the result of fclose counts as
        // much as that of fputs.
        const bool written = out && std::fputs(kStudy.c_str(), out) >= 0 && std::fclose(out) == 0;
        _exit(written ? 0 : 1);
    }
    const std::string terminal = StandardErrorOnTerminal({"--fast", "--by", "participant,condition", pipe});
    int status = -1;
    waitpid(writer, &status, 0);
    unlink(pipe.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer";
    EXPECT_NE(terminal.find(" tables, "), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find('['), std::string::npos) << "a bar of a total counted ahead: " << terminal;
    // An input found empty or without its columns is reported with the word "heading", as in
    // kInputFaults, so this shows that the rows reached the fit.
    EXPECT_EQ(terminal.find("heading"), std::string::npos) << terminal;
}

}  // namespace
