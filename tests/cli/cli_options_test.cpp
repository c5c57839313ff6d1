/*
 * Checks how the command line becomes a CliOptions and how the failures of a file become the exit
 * status of the program. Well-formed lines are compared option by option; malformed ones form a
 * table in which each entry must throw UsageError and runs as a test of its own, named from its
 * arguments. A second table gives the status for single failure kinds, and a separate test settles
 * which one counts when several occur together.
 */
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "cli/exit_status.h"
#include "cli/file_fit.h"
#include "tests/support/named_case.h"

namespace quillon::cli {
namespace {

using Arguments = std::vector<std::string>;

TEST(ParseArguments, ReadsEveryOptionInEitherForm) {
    // A value may follow an equals sign or be the next argument. The seed is 2^64 - 1, the largest
    // that fits 64 unsigned bits; one more is among the bad command lines below.
    const CliOptions options = ParseArguments(
        {"--json", "--seed=18446744073709551615", "--jobs", "4", "--progress", "a.csv", "b.csv"});
    EXPECT_EQ(options.format, OutputFormat::Json);
    EXPECT_EQ(options.seed, 18446744073709551615ULL);
    EXPECT_EQ(options.jobs, 4);
    EXPECT_TRUE(options.progress);
    EXPECT_EQ(options.files, Arguments({"a.csv", "b.csv"}));
}

TEST(ParseArguments, TakesThePlotOptionsForOneFile) {
    // --page-style takes no value, so the argument after it is read as the input file.
    const CliOptions options = ParseArguments({"--plot", "roc.pdf", "--size=640x480", "--page-style", "a.csv"});
    // The plot is optional and is dereferenced below, so the test has to stop here if it is
    // absent.
    ASSERT_TRUE(options.plot);
    EXPECT_EQ(options.plot->file, "roc.pdf");
    EXPECT_EQ(options.plot->width, 640);
    EXPECT_EQ(options.plot->height, 480);
    EXPECT_TRUE(options.plot->pageStyle);
}

TEST(ParseArguments, TakesTheFigureForOneFileBesideThePlots) {
    EXPECT_EQ(ParseArguments({"--figure", "fig.pdf", "a.csv"}).figure, "fig.pdf");
    const CliOptions both = ParseArguments({"--plot", "roc.png", "--figure=fig.svg", "a.csv"});
    EXPECT_EQ(both.figure, "fig.svg");
    EXPECT_TRUE(both.plot);
    EXPECT_FALSE(ParseArguments({"a.csv"}).figure);
}

TEST(ParseArguments, DefaultsToOneJobAClockSeedAndNoPlot) {
    const CliOptions options = ParseArguments({"a.csv"});
    EXPECT_EQ(options.format, OutputFormat::Text);
    EXPECT_FALSE(options.stats);
    EXPECT_EQ(options.model, ModelChoice::Conditions);
    // The parser fills in no seed when none is given; it leaves the field unset for its caller to
    // see.
    EXPECT_FALSE(options.seed);
    EXPECT_EQ(options.jobs, 1);
    EXPECT_FALSE(options.plot);
    EXPECT_FALSE(options.probabilityPlot);
}

// The direct way is the default and --fast names it; --minimiser takes the
// desktop program's way.
TEST(ParseArguments, FitsOnTheDirectWayUnlessTheMinimiserIsAsked) {
    EXPECT_FALSE(ParseArguments({"a.csv"}).minimiser);
    EXPECT_FALSE(ParseArguments({"--fast", "a.csv"}).minimiser);
    EXPECT_TRUE(ParseArguments({"--minimiser", "--seed", "3", "a.csv"}).minimiser);
}

TEST(ParseArguments, ReadsTheAnalysisOptions) {
    const CliOptions options = ParseArguments({"--stats", "--model=both", "a.csv"});
    EXPECT_TRUE(options.stats);
    EXPECT_EQ(options.model, ModelChoice::Both);
    EXPECT_EQ(ParseArguments({"--csv", "--model", "rating", "a.csv"}).format, OutputFormat::Csv);
    EXPECT_EQ(ParseArguments({"--model", "rating", "a.csv"}).model, ModelChoice::Rating);
}

TEST(ParseArguments, GivesTheProbabilityPictureASquareUnlessSized) {
    // Each picture keeps its own default size when both are asked for without --size: a square for
    // the probability picture, kPlotWidth for the other.
    const CliOptions square = ParseArguments({"--plot-prob", "p.png", "--plot", "roc.png", "a.csv"});
    ASSERT_TRUE(square.probabilityPlot && square.plot);
    EXPECT_EQ(square.probabilityPlot->file, "p.png");
    EXPECT_EQ(square.probabilityPlot->width, kProbabilityPlotSide);
    EXPECT_EQ(square.probabilityPlot->height, kProbabilityPlotSide);
    EXPECT_EQ(square.plot->width, kPlotWidth);
    // An explicit size replaces the square, even with unequal sides.
    const CliOptions sized = ParseArguments({"--plot-prob", "p.pdf", "--size", "500x400", "--page-style", "a.csv"});
    ASSERT_TRUE(sized.probabilityPlot);
    EXPECT_EQ(sized.probabilityPlot->width, 500);
    EXPECT_EQ(sized.probabilityPlot->height, 400);
    EXPECT_TRUE(sized.probabilityPlot->pageStyle);
}

TEST(ParseArguments, TakesEverythingAfterDoubleDashAsFiles) {
    // After the double dash an option's name is just a file name, and so is a single dash.
    EXPECT_EQ(ParseArguments({"--", "--json", "-"}).files, Arguments({"--json", "-"}));
}

// Without --help an empty list of files is a usage error, as the first bad command line shows.
TEST(ParseArguments, HelpNeedsNoFile) { EXPECT_TRUE(ParseArguments({"--help"}).help); }

// A bad command line is named by its arguments, joined by underscores: an
// option by its words ("--plot-prob" is PlotProb), a value by its letters
// and digits with a minus sign as Minus, any other sign as an underscore;
// no arguments at all is None.
std::string SpelledArguments(const Arguments& arguments) {
    // The test framework wants unique names of letters, digits and underscores. For example --seed
    // -1 a becomes Seed_Minus1_a, and --plot p.png --size 10x a becomes Plot_p_png_Size_10x_a.
    std::string name;
    for (const std::string& argument : arguments) {
        if (!name.empty()) name += '_';
        const bool option = argument.starts_with("--");
        // True only at the start of an option, so a value keeps its case: --json gives Json, while
        // p stays p.
        bool wordStart = option;
        for (const char c : option ? argument.substr(2) : argument) {
            // The character functions are undefined for negative values, which a plain char can
            // hold, hence the casts here and below.
            if (std::isalnum(static_cast<unsigned char>(c))) {
                name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
                wordStart = false;
            } else if (c == '-') {
                if (option) {
                    // The hyphen itself is dropped; its only trace is the capital that follows.
                    wordStart = true;
                } else {
                    name += "Minus";
                }
            } else if (!name.ends_with('_')) {
                // A run of signs gives a single underscore: "p, P" becomes p_P. An equals sign
                // ends up here as well, so --json=yes becomes Json_yes.
                name += '_';
            }
        }
    }
    return name.empty() ? "None" : name;
}

class BadCommandLine : public ::testing::TestWithParam<Arguments> {};

TEST_P(BadCommandLine, IsAUsageError) { EXPECT_THROW(ParseArguments(GetParam()), UsageError); }

// Besides missing and malformed values, the cases fix which options exclude or need each other:
// --size and --page-style need a plot, a figure takes neither --size nor --by, and --stats goes
// with neither --json nor --csv. A plot or a figure takes a single input file. "p, P" is refused
// as naming one column twice, since spaces and case do not tell names apart. A new entry must
// spell to a name not yet used.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(
        Arguments{}, Arguments{"--json"}, Arguments{"--jobs", "0", "a"}, Arguments{"--jobs", "x", "a"},
        Arguments{"--seed", "-1", "a"}, Arguments{"--seed", "18446744073709551616", "a"}, Arguments{"a", "--seed"},
        Arguments{"--json=yes", "a"}, Arguments{"--bogus", "a"}, Arguments{"--plot", "p.png", "--size", "10x", "a"},
        Arguments{"--plot", "p.png", "--size", "0x10", "a"}, Arguments{"--plot", "p.gif", "a"},
        Arguments{"--plot", "p.png", "a", "b"}, Arguments{"--page-style", "a"}, Arguments{"--size", "10x10", "a"},
        Arguments{"--json", "--csv", "a"}, Arguments{"--csv=yes", "a"}, Arguments{"--stats", "--json", "a"},
        Arguments{"--stats", "--csv", "a"}, Arguments{"--model", "ratings", "a"}, Arguments{"--model", "a"},
        Arguments{"--plot-prob", "p.gif", "a"}, Arguments{"--plot-prob", "p.png", "a", "b"},
        Arguments{"--figure", "f.gif", "a"}, Arguments{"--figure", "f.png", "a", "b"},
        Arguments{"--figure", "f.png", "--by", "p", "a"}, Arguments{"--figure", "f.png", "--size", "9x9", "a"},
        Arguments{"a", "--figure"}, Arguments{"--by", "g", "--counts", "a,b,c,A", "x"}, Arguments{"--by", "p,q,p", "x"},
        Arguments{"--by", "p, P", "x"}, Arguments{"--csv", "--by", "file", "x"},
        Arguments{"--by", "neg_log_lik", "--csv", "x"}, Arguments{"--fast", "--minimiser", "a"},
        Arguments{"--minimiser=yes", "a"}),
    [](const ::testing::TestParamInfo<Arguments>& info) { return SpelledArguments(info.param); });

// The output's own column names clash only in the CSV heading; JSON keeps the group apart.
TEST(ParseArguments, GroupsByAColumnNamedLikeACsvColumnOutsideCsv) {
    EXPECT_EQ(ParseArguments({"--json", "--by", "file", "x"}).groupBy, Arguments({"file"}));
    // Unlike the check for repeated columns, this one minds case: "File" is accepted beside the
    // output's "file".
    EXPECT_EQ(ParseArguments({"--csv", "--by", "File", "x"}).groupBy, Arguments({"File"}));
}

// The name comes from the base class and is therefore the first value in each initialiser.
struct StatusCase : test::NamedCase {
    // Holds either a file step or a run error; empty stands for a file that was fitted without
    // failure.
    std::optional<FailureKind> failureKind;
    int status;
};

class ExitStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, FollowsTheKindOfFailure) {
    FileFit fit;
    // With no kind given the list of failures stays empty, which must yield kExitFitted.
    if (GetParam().failureKind) fit.failures.push_back({*GetParam().failureKind, "m", 0, 0});
    EXPECT_EQ(ExitStatusOf(fit), GetParam().status);
}

TEST(ExitStatusOf, TheWorstFailureWins) {
    FileFit fit;
    // The numerical failure stands between two that alone would give kExitBadInput, so neither
    // taking the first nor taking the last would pass.
    fit.failures = {{FileStep::Picture, "m", 0, 0}, {RunErrorKind::Numerical, "m", 0, 0}, {FileStep::Read, "m", 0, 0}};
    EXPECT_EQ(ExitStatusOf(fit), kExitNumericalFailure);
}

// Failures to read, to accept the table or to make the picture share kExitBadInput; the three
// kinds that arise in the calculation share kExitNumericalFailure.
INSTANTIATE_TEST_SUITE_P(Kinds, ExitStatus,
                         ::testing::Values(StatusCase{"Fitted", std::nullopt, kExitFitted},
                                           StatusCase{"FileNotRead", FileStep::Read, kExitBadInput},
                                           StatusCase{"InvalidTable", RunErrorKind::InvalidTable, kExitBadInput},
                                           StatusCase{"TooManyRows", RunErrorKind::TooManyRows, kExitBadInput},
                                           StatusCase{"PictureNotMade", FileStep::Picture, kExitBadInput},
                                           StatusCase{"FloatingPoint", RunErrorKind::FloatingPoint,
                                                      kExitNumericalFailure},
                                           StatusCase{"Range", RunErrorKind::Range, kExitNumericalFailure},
                                           StatusCase{"Numerical", RunErrorKind::Numerical, kExitNumericalFailure}),
                         test::CaseName{});

}  // namespace
}  // namespace quillon::cli
