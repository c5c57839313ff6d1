// quillon-fit as a user runs it: the real program on small count files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/maximum/newton_polish.h"
#include "model/inverse_normal.h"
#include "quillon_fit_runner.h"
#include "tests/support/sentence_comparison.h"

namespace {

using namespace quillon::testing;
namespace fs = std::filesystem;

// One row gives the unequal-variance model three parameters for two rates.
const std::string kOneRowWarning =
    "one_row.csv: Unequal variance: " + quillon::English(quillon::PolishMessage(quillon::PolishOutcome::NotIdentifiable)) + "\n";

// A lone file gets no name line, so the output is just two reports, each of mu_s, sigma_s and one
// Lambda per row. One row gives 2 x (2 + 1) = 6 lines.
TEST(QuillonFit, PrintsTheEqualThenTheUnequalVarianceReport) {
    const Outcome run = QuillonFit({"--minimiser", "--seed", "1", "one_row.csv"});
    // A fit that is not identifiable counts as a warning: it is told on standard error and leaves
    // the exit status at 0.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, kOneRowWarning);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    // The row's rates are 0.2 and 0.7, with deviates -0.8416 and 0.5244, and mu_s(e) is their
    // difference, 1.366. Comparing only the leading digits leaves room for where the minimiser
    // stops.
    EXPECT_TRUE(lines[0].starts_with("mu_s(e)    = 1.36")) << lines[0];
    EXPECT_EQ(lines[1], "sigma_s(eq) = 1");
    // One row: the criterion is minus the false-alarm deviate, -(-0.841621...).
    EXPECT_EQ(lines[2], "Lambda[1] = 0.84162");
    // The values are left open here, because many pairs of mu_s and sigma_s fit a single row
    // equally well.
    EXPECT_TRUE(lines[3].starts_with("mu_s    = ")) << lines[3];
    EXPECT_TRUE(lines[4].starts_with("sigma_s = ")) << lines[4];
    // The criterion depends on the false-alarm rate alone, so both models give the same number.
    EXPECT_EQ(lines[5], "Lambda[1] = 0.84162");
}

TEST(QuillonFit, NamesEachFileWhenThereAreSeveral) {
    const Outcome run = QuillonFit({"--minimiser", "--seed", "1", "one_row.csv", "two_rows.csv"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    // With several files a name line precedes each pair of reports: 1 + 2 x (2 + 1) lines for one
    // row, then 1 + 2 x (2 + 2) for two rows. That puts the second name at index 7.
    ASSERT_EQ(lines.size(), 1u + 6u + 1u + 8u) << run.out;
    EXPECT_EQ(lines[0], "one_row.csv:");
    EXPECT_EQ(lines[7], "two_rows.csv:");
    EXPECT_TRUE(lines[8].starts_with("mu_s(e)    = "));
}

TEST(QuillonFit, WritesOneJsonObjectPerFileWithRoundTrippingReals) {
    const Outcome run = QuillonFit({"--json", "--minimiser", "--seed", "1", "one_row.csv", "corrected_point.csv"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    const std::string& json = lines[0];
    // The prefix fixes the order of the first keys, while the fragments in the loop below may
    // stand anywhere. The brace after "error":null shows that error closes the object.
    EXPECT_TRUE(json.starts_with("{\"file\":\"one_row.csv\",\"rows\":1,\"zf\":[")) << json;
    for (const char* key : {"\"zh\":[", "\"corrected\":[false]", "\"equal\":{\"mu_s\":", "\"sigma_s\":1,",
                            "\"lambda\":[", "\"neg_log_lik\":", "\"evaluations\":", "\"unequal\":{",
                            "\"error\":null}"}) {
        EXPECT_NE(json.find(key), std::string::npos) << key << " missing in " << json;
    }
    // 21 significant digits give back the very same 80-bit real.
    EXPECT_EQ(JsonReals(json, "zf"), std::vector<long double>{quillon::InverseNormal(0.2L)});
    // There is no tolerance here, so a long double narrowed to double on its way into the JSON
    // would not match.
    EXPECT_EQ(JsonReals(json, "zh"), std::vector<long double>{quillon::InverseNormal(0.7L)});
    // The array has one flag per row; in this file the second of two rows is the corrected one.
    EXPECT_NE(lines[1].find("\"corrected\":[false,true]"), std::string::npos) << lines[1];
}

TEST(QuillonFit, ASeededRunRepeatsWhateverTheScheduling) {
    const std::vector<std::string> files = {"one_row.csv", "two_rows.csv", "corrected_point.csv"};
    std::vector<std::string> alone = {"--json", "--minimiser", "--seed", "9"};
    alone.insert(alone.end(), files.begin(), files.end());
    // The second argument list is a copy of the first with --jobs 3 put in front, so the number of
    // jobs is the only difference between the two runs.
    std::vector<std::string> together = alone;
    together.insert(together.begin(), {"--jobs", "3"});
    const Outcome first = QuillonFit(alone);
    const Outcome second = QuillonFit(together);
    EXPECT_EQ(first.status, 0);
    // Comparing the whole output covers its order too: the objects must follow the argument list,
    // not the order in which the fits finish.
    EXPECT_EQ(first.out, second.out);
    // A file's result does not depend on its place in the argument list.
    EXPECT_EQ(Lines(QuillonFit({"--json", "--minimiser", "--seed", "9", "two_rows.csv"}).out)[0], Lines(first.out)[1]);
}

TEST(QuillonFit, NineteenRowsGiveTheEqualVarianceReportThenTheReason) {
    const Outcome run = QuillonFit({"--minimiser", "--seed", "1", "nineteen_rows.csv"});
    // The equal-variance report is complete, yet the missing second fit still makes the run count
    // as failed.
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u + 19u);
    EXPECT_TRUE(lines[0].starts_with("mu_s(e)    = "));
    // Index 20 is the last of the 2 + 19 lines. The closing blank belongs to the 11 characters
    // compared, so the row number must end there.
    EXPECT_EQ(lines[20].substr(0, 11), "Lambda[19] ");
    EXPECT_EQ(run.err, "nineteen_rows.csv: The unequal-variance fit takes at most 18 rows; the table has 19.\n");
    const std::string json = QuillonFit({"--json", "--minimiser", "--seed", "1", "nineteen_rows.csv"}).out;
    // What could not be computed stays in the object as null, and the reason is given as a kind
    // that a program can test.
    EXPECT_NE(json.find("\"unequal\":null,\"statistics\":null,\"error\":{\"kind\":\"too_many_rows\""),
              std::string::npos)
        << json;
}

TEST(QuillonFit, ABadCellNamesItsPlaceAndTheOtherFilesAreStillFitted) {
    const Outcome run = QuillonFit({"--minimiser", "--seed", "1", "bad_cell.csv", "one_row.csv"});
    EXPECT_EQ(run.status, 1);
    // Each of the message's two lines gets its own file and line prefix. The messages follow the
    // argument order, so the warning for one_row.csv comes last.
    EXPECT_EQ(run.err,
              "bad_cell.csv:2: Invalid Value in the String Grid\n"
              "bad_cell.csv:2: Row 2, column 2 (NO/Noise): \"1.5\" is not a whole number.\n" + kOneRowWarning);
    const std::vector<std::string> lines = Lines(run.out);
    // A refused file still has its name printed, with nothing below it: one line for bad_cell.csv,
    // one for the next name, then six of reports.
    ASSERT_EQ(lines.size(), 1u + 1u + 6u) << run.out;
    EXPECT_EQ(lines[0], "bad_cell.csv:");
    EXPECT_EQ(lines[1], "one_row.csv:");
    const std::string json = QuillonFit({"--json", "bad_cell.csv"}).out;
    // JSON carries the same two lines as one string without the prefixes, and gives the place
    // apart as numbers. Row and column both count from 1.
    EXPECT_NE(json.find("\"equal\":null,\"unequal\":null,\"statistics\":null,\"error\":{\"kind\":\"invalid_table\","
                        "\"message\":"
                        "\"Invalid Value in the String Grid\\nRow 2, column 2 (NO/Noise): \\\"1.5\\\" is not a "
                        "whole number.\",\"row\":2,\"column\":2}"),
              std::string::npos)
        << json;
}

TEST(QuillonFit, AShortLineIsAReadError) {
    const Outcome run = QuillonFit({"short_line.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The number in parentheses is the index of the first missing field counted from 0: a line of
    // two fields lacks index 2.
    EXPECT_EQ(run.err,
              "short_line.csv:2: リストのインデックスが範囲を超えています (2)\n"
              "short_line.csv:2: Line 2 holds 2 fields, \"5,6\"; a count file needs four counts on every line, "
              "separated by commas: YES/Noise,NO/Noise,YES/Signal,NO/Signal.\n");
    const std::string json = QuillonFit({"--json", "short_line.csv"}).out;
    // No table came out of the file, so there is no row count to give, not even 0.
    EXPECT_NE(json.find("\"rows\":null"), std::string::npos);
    EXPECT_NE(json.find("\"kind\":\"read\""), std::string::npos);
    // The column counts from 1, so the missing index 2 of the message appears here as column 3.
    EXPECT_NE(json.find("\"row\":2,\"column\":3}"), std::string::npos) << json;
}

TEST(QuillonFit, AFifthCountRefusesTheFileAtItsLine) {
    const Outcome run = QuillonFit({"five_fields.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Too many fields give a message of one line, without the index line that a short line has in
    // front.
    EXPECT_EQ(run.err,
              "five_fields.csv:2: Line 2 holds 5 fields, \"20,80,60,40,99\"; a count file needs four counts on every "
              "line, separated by commas: YES/Noise,NO/Noise,YES/Signal,NO/Signal.\n");
}

TEST(QuillonFit, AMissingFileIsAReadErrorWithoutALine) {
    const Outcome run = QuillonFit({"no_such_file.csv"});
    EXPECT_EQ(run.status, 1);
    // No line was ever reached, so the prefix is the file name alone.
    EXPECT_EQ(run.err, "no_such_file.csv: File not found: no_such_file.csv\n");
}

TEST(QuillonFit, UsageErrorsExitWithTwoAndShowTheUsage) {
    // The first element spells out its type because the bare braces after it give the loop nothing
    // to deduce one from.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"--jobs", "0", "one_row.csv"}, {"--frobnicate", "one_row.csv"}}) {
        const Outcome run = QuillonFit(arguments);
        // Status 2 sets a wrong command line apart from status 1, which means that a file or its
        // output failed.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Usage: quillon-fit"), std::string::npos);
    }
    const Outcome help = QuillonFit({"--help"});
    EXPECT_EQ(help.status, 0);
    // Help that was asked for is a result, so it goes to standard output with status 0.
    EXPECT_TRUE(help.out.starts_with("Usage: quillon-fit"));
}

TEST(QuillonFit, ProgressGoesToStandardErrorNamedByFileAndFit) {
    const Outcome run = QuillonFit({"--progress", "--minimiser", "--seed", "1", "one_row.csv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("one_row.csv: equal: Temporal Function Value = "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("one_row.csv: unequal: Temporal Function Value = "), std::string::npos);
    // The progress lines must stay out of standard output, which holds the same six report lines
    // as without the option.
    EXPECT_EQ(Lines(run.out).size(), 6u);
}

TEST(QuillonFit, DrawsThePlotToPngAndPdf) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("quillon-fit-plot-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path png = folder / "roc.png";
    const fs::path pdf = folder / "roc.pdf";
    EXPECT_EQ(QuillonFit({"--plot", png.string(), "--size", "600x400", "corrected_point.csv"}).status, 0);
    // These are the first six bytes of the PNG signature. The hex escape ends by itself at P,
    // which is not a hexadecimal digit.
    EXPECT_TRUE(ReadFile(png).starts_with("\x89PNG\r\n"));
    EXPECT_EQ(QuillonFit({"--plot", pdf.string(), "--page-style", "one_row.csv"}).status, 0);
    EXPECT_TRUE(ReadFile(pdf).starts_with("%PDF"));
    // SVG needs Qt's SVG module; the usage says whether this build has it.
    if (QuillonFit({"--help"}).out.find(".svg") != std::string::npos) {
        const fs::path svg = folder / "roc.svg";
        EXPECT_EQ(QuillonFit({"--plot", svg.string(), "one_row.csv"}).status, 0);
        EXPECT_NE(ReadFile(svg).find("<svg"), std::string::npos);
    } else {
        // Without the SVG module the file name itself is refused, as a usage error with status 2
        // and not as a failed file.
        EXPECT_EQ(QuillonFit({"--plot", (folder / "roc.svg").string(), "one_row.csv"}).status, 2);
    }
    // An invalid table draws nothing, so no picture is written.
    const fs::path none = folder / "none.png";
    EXPECT_EQ(QuillonFit({"--plot", none.string(), "bad_cell.csv"}).status, 1);
    EXPECT_FALSE(fs::exists(none));
    // The checks above are EXPECTs, which let the test run on after a failure, so the folder is
    // removed in that case too.
    fs::remove_all(folder);
}

TEST(QuillonFit, WritesAFigureOfAPapersSizeWithTheFitsAccount) {
    const fs::path folder = fs::temp_directory_path() / ("quillon-fit-figure-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path pdf = folder / "figure.pdf";
    const Outcome run = QuillonFit({"--minimiser", "--figure", pdf.string(), "one_row.csv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, kOneRowWarning) << "the warning as without a figure";
    const std::string bytes = ReadFile(pdf);
    EXPECT_TRUE(bytes.starts_with("%PDF"));
    // 12 cm are 12 / 2.54 x 72 = 340.16 points. The search text stops after 340, which leaves the
    // decimals open.
    EXPECT_NE(bytes.find("/MediaBox [0 0 340"), std::string::npos) << "12 cm square";
    // An invalid table draws nothing, so no figure is written.
    const fs::path none = folder / "none.png";
    EXPECT_EQ(QuillonFit({"--figure", none.string(), "bad_cell.csv"}).status, 1);
    EXPECT_FALSE(fs::exists(none));
    fs::remove_all(folder);
}

TEST(QuillonFit, APlotThatCannotBeWrittenStillGivesTheReports) {
    const Outcome run = QuillonFit({"--minimiser", "--plot", "/no/such/folder/roc.png", "one_row.csv"});
    // A picture that cannot be written fails the run, although the fit succeeded and both reports
    // are printed.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out).size(), 6u);
    // The picture's error comes before the warning of the fit, and both carry the name of the
    // count file.
    EXPECT_EQ(run.err, "one_row.csv: Path not found: /no/such/folder/roc.png\n" + kOneRowWarning);
}

}  // namespace
