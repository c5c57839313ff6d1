// quillon-fit's statistics, CSV lines, rating analysis and probability-space
// picture, from the real program.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "quillon_fit_runner.h"

namespace {

using namespace quillon::testing;

// Runs the real program through QuillonFit and checks what it prints as JSON, CSV and text, using
// small string scanners instead of parsers. After walks a list of keys to a position in the JSON,
// and RealAfter and TextAfter read a number or a piece of text there; Field joins a CSV line to
// its heading by way of Fields. Expected figures are constants or the same figure from another
// format or run, so key order, spacing and column names are part of what is checked. Each test
// makes its own runs and passes nothing to the next.
const std::string kRatingExample = kExamplesDir + "/rating-five-categories.csv";
const std::string kConditionsExample = kExamplesDir + "/eighteen-conditions.csv";

// The position just after the keys found one after another in `json`; npos
// when one is missing.
std::size_t After(const std::string& json, std::initializer_list<std::string> keys) {
    // The position only moves forward, and nesting is not looked at: a key missing from its own
    // object can be found in a later one. Callers therefore name enough outer keys, in the order
    // the program writes them.
    std::size_t at = 0;
    for (const std::string& key : keys) {
        // The quotes and the colon make the match cover the whole key: a search for "equal" passes
        // over "unequal", and "b" is not found inside a longer name. No blank may stand between
        // key and colon.
        at = json.find("\"" + key + "\":", at);
        if (at == std::string::npos) return at;
        // The 3 is for two quotes and a colon: "df" found at 10 gives 10 + 2 + 3 = 15, the first
        // character of the value.
        at += key.size() + 3;
    }
    return at;
}

// The real after the keys; NaN when the keys are missing or null follows.
long double RealAfter(const std::string& json, std::initializer_list<std::string> keys) {
    const std::size_t at = After(json, keys);
    // The test for npos must come first, because compare throws when the position lies past the
    // end. null is caught here because strtold would turn it into 0, which looks like a real
    // figure.
    if (at == std::string::npos || json.compare(at, 4, "null") == 0) return NAN;
    // strtold stops at the first character that cannot belong to a number, so the comma or bracket
    // after the value needs no handling.
    return std::strtold(json.c_str() + at, nullptr);
}

// The text after the keys up to the end of its object or array.
std::string TextAfter(const std::string& json, std::initializer_list<std::string> keys, std::size_t length) {
    const std::size_t at = After(json, keys);
    // Takes a fixed number of characters and does not look for a closing bracket. Callers pass the
    // length of the text they expect: 5 for "null," checks the comma too, so the value is known to
    // end there.
    return at == std::string::npos ? std::string() : json.substr(at, length);
}

// Splits at every comma and gives quotes no meaning, so a cell must not hold a comma itself. Empty
// cells are kept: "a,,b" gives three fields, and an empty line gives one empty field.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
        fields.push_back(line.substr(start, comma - start));
    }
    // The loop ends when no comma is left, so the text after the last one is added here, even when
    // it is empty.
    fields.push_back(line.substr(start));
    return fields;
}

// The field of `line` under the heading's column `name`.
std::string Field(const std::string& heading, const std::string& line, const std::string& name) {
    const std::vector<std::string> names = Fields(heading);
    const std::vector<std::string> fields = Fields(line);
    // Stops at the shorter of the two lists, so a line with too few cells ends in the text below
    // and not in a read past the end.
    for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) {
        if (names[i] == name) return fields[i];
    }
    // Not an empty string, because empty is a value the tests expect of cells without a figure; a
    // misspelt column would otherwise pass those checks.
    return "(no column " + name + ")";
}

TEST(QuillonFitStatistics, TheReportsNoLongerDependOnTheSeed) {
    const Outcome first = QuillonFit({"--minimiser", "--seed", "1", kConditionsExample});
    const Outcome second = QuillonFit({"--minimiser", "--seed", "987654321", kConditionsExample});
    EXPECT_EQ(first.status, 0);
    // Two models, each with a line for mu_s, one for sigma_s and one for each of the 18 criteria:
    // 40 lines.
    EXPECT_EQ(Lines(first.out).size(), 2u * (2u + 18u));
    EXPECT_EQ(first.out, second.out);
}

TEST(QuillonFitStatistics, JsonCarriesThePolishedFitsAndTheStatisticsOfBothModels) {
    const Outcome run = QuillonFit({"--json", "--minimiser", "--seed", "1", "two_rows.csv"});
    EXPECT_EQ(run.status, 0);
    const std::string& json = run.out;
    EXPECT_EQ(TextAfter(json, {"equal", "polished"}, 4), "true");
    EXPECT_EQ(TextAfter(json, {"unequal", "polished"}, 4), "true");
    // The equal-variance model holds sigma_s and b at 1: no error for them.
    EXPECT_EQ(RealAfter(json, {"statistics", "equal", "b"}), 1.0L);
    EXPECT_EQ(TextAfter(json, {"statistics", "equal", "se", "sigma_s"}, 5), "null,");
    EXPECT_EQ(TextAfter(json, {"statistics", "equal", "ci95", "sigma_s"}, 5), "null,");
    // The statistics are those of the estimates the fit objects carry.
    EXPECT_EQ(RealAfter(json, {"statistics", "unequal", "neg_log_lik"}), RealAfter(json, {"unequal", "neg_log_lik"}));
    for (const char* model : {"equal", "unequal"}) {
        for (const char* key : {"neg_log_lik", "g2", "df", "chi2", "aic", "a", "b", "d_a", "az"}) {
            // RealAfter gives NaN both for a missing key and for null, so one check covers both.
            EXPECT_FALSE(std::isnan(RealAfter(json, {"statistics", model, key}))) << model << " " << key;
        }
        const long double mu = RealAfter(json, {model, "mu_s"});
        // JsonReals takes the first array of that name from the start of its text, so the text is
        // cut at this model's statistics. The standard error of mu_s is a bare number without a
        // bracket and cannot match.
        const std::vector<long double> interval = JsonReals(json.substr(After(json, {"statistics", model})), "mu_s");
        // ASSERT and not EXPECT, because the next lines index both ends.
        ASSERT_EQ(interval.size(), 2u) << model;
        EXPECT_LT(interval[0], mu) << model;
        EXPECT_GT(interval[1], mu) << model;
        EXPECT_GT(RealAfter(json, {"statistics", model, "se", "az"}), 0.0L) << model;
    }
    // Two rows: 4 rates, so df 1 for equal and 0 (no p) for unequal variance.
    EXPECT_EQ(RealAfter(json, {"statistics", "equal", "df"}), 1.0L);
    EXPECT_EQ(TextAfter(json, {"statistics", "unequal", "p_g2"}, 4), "null");
    EXPECT_EQ(TextAfter(json, {"lr_test", "df"}, 2), "1,");
    EXPECT_GT(RealAfter(json, {"lr_test", "p"}), 0.0L);
    // The closing brace in the expected text means that the list is empty and also the last member
    // of "statistics".
    EXPECT_EQ(TextAfter(json, {"statistics", "warnings"}, 3), "[]}");
}

TEST(QuillonFitStatistics, JsonCarriesProfileIntervalsWithNullForAnOpenEnd) {
    const Outcome run = QuillonFit({"--json", "--minimiser", "--seed", "1", "two_rows.csv", "sigma_open_above.csv"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    for (const char* model : {"equal", "unequal"}) {
        // Cut at "profile95" so that the arrays read below are the profile intervals and not the
        // "ci95" ones of the same names.
        const std::string profile = lines[0].substr(After(lines[0], {"statistics", model, "profile95"}));
        const long double mu = RealAfter(lines[0], {model, "mu_s"});
        // JsonReals reads numbers only, so it is used on the file whose intervals are closed at
        // both ends; the open ones below are compared as text.
        const std::vector<long double> interval = JsonReals(profile, "mu_s");
        ASSERT_EQ(interval.size(), 2u) << model;
        EXPECT_LT(interval[0], mu) << model;
        EXPECT_GT(interval[1], mu) << model;
        EXPECT_EQ(JsonReals(profile, "az").size(), 2u) << model;
        // The criteria as a list of intervals, one per row.
        EXPECT_TRUE(TextAfter(profile, {"lambda"}, 2) == "[[") << profile;
    }
    EXPECT_EQ(TextAfter(lines[0], {"statistics", "equal", "profile95", "sigma_s"}, 5), "null,");
    // sigma_s's likelihood stays within the bound as it grows: open above.
    const std::string open = TextAfter(lines[1], {"statistics", "unequal", "profile95", "sigma_s"}, 40);
    // The 40 characters must hold the digits of the lower end and ",null]" after them; a longer
    // number format would need a wider window.
    EXPECT_TRUE(open.starts_with("[") && open.find(",null]") != std::string::npos) << open;
    // b is 1 / sigma_s, so a sigma_s without an upper bound lets b go down towards 0: the open end
    // changes sides.
    EXPECT_EQ(TextAfter(lines[1], {"statistics", "unequal", "profile95", "b"}, 6), "[null,");
}

TEST(QuillonFitStatistics, StatsAndCsvSayOpenForAnOpenEnd) {
    const Outcome text = QuillonFit({"--stats", "--minimiser", "--seed", "1", "sigma_open_above.csv"});
    EXPECT_EQ(text.status, 0);
    std::string sigma;
    for (const std::string& line : Lines(text.out)) {
        // Later matches overwrite earlier ones, so the line kept is the last model's, the unequal
        // variance; the equal-variance line comes first and reads "fixed".
        if (line.starts_with("  sigma_s")) sigma = line;
    }
    EXPECT_TRUE(sigma.ends_with(" open")) << text.out;
    std::vector<std::string> csv = Lines(QuillonFit({"--csv", "--minimiser", "--seed", "1", "sigma_open_above.csv"}).out);
    // getline leaves the CR of a CR LF ending on the line, where it would become part of the last
    // column. On a line of nothing but CR, npos + 1 wraps to 0 and the whole line is erased.
    for (std::string& line : csv) line.erase(line.find_last_not_of('\r') + 1);
    ASSERT_EQ(csv.size(), 3u);
    EXPECT_EQ(Field(csv[0], csv[2], "sigma_s_profile95_upper"), "open");
    // strtold gives 0 for "open" or an empty cell, so the bound also proves that a number stands
    // there.
    EXPECT_GT(std::strtold(Field(csv[0], csv[2], "sigma_s_profile95_lower").c_str(), nullptr), 0.001L);
    // Empty, not "open": sigma_s is held at 1 in the equal-variance model and has no interval at
    // all.
    EXPECT_EQ(Field(csv[0], csv[1], "sigma_s_profile95_lower"), "");
}

TEST(QuillonFitStatistics, JsonIsNullWhereNothingIsEstimable) {
    const Outcome run = QuillonFit({"--json", "--minimiser", "--seed", "1", "one_row.csv"});
    EXPECT_EQ(run.status, 0);
    const std::string& json = run.out;
    EXPECT_EQ(TextAfter(json, {"unequal", "polished"}, 5), "false");
    // Compared over its full length, so the key order counts too. "lambda" has a single null
    // because the file has one row.
    const std::string nothing =
        "{\"mu_s\":null,\"sigma_s\":null,\"lambda\":[null],\"a\":null,\"b\":null,\"d_a\":null,\"az\":null}";
    EXPECT_EQ(TextAfter(json, {"statistics", "unequal", "se"}, nothing.size()), nothing);
    EXPECT_EQ(TextAfter(json, {"statistics", "unequal", "ci95"}, nothing.size()), nothing);
    // One row gives 2 rates for mu_s and one criterion, so df is 0 and there is no p. The unequal
    // model has 3 parameters for those 2 rates, hence the warning checked below.
    EXPECT_EQ(TextAfter(json, {"statistics", "equal", "p_g2"}, 5), "null,");
    EXPECT_EQ(TextAfter(json, {"lr_test"}, 5), "null,");
    EXPECT_NE(TextAfter(json, {"statistics", "warnings"}, 1000).find("Unequal variance: The model is not identifiable"),
              std::string::npos)
        << json;
}

TEST(QuillonFitStatistics, CsvHasAHeadingThenOneLinePerFileAndModel) {
    const Outcome run = QuillonFit({"--csv", "--minimiser", "--seed", "1", "two_rows.csv", "one_row.csv"});
    EXPECT_EQ(run.status, 0);
    // Equal only if the first LF has a CR right before it; with a bare LF the first CR LF would
    // lie further on or be missing.
    EXPECT_EQ(run.out.find("\r\n"), run.out.find('\n') - 1) << "records end in CR LF";
    std::vector<std::string> lines = Lines(run.out);
    for (std::string& line : lines) line.erase(line.find_last_not_of('\r') + 1);
    ASSERT_EQ(lines.size(), 1u + 2u + 2u) << run.out;
    const std::string& heading = lines[0];
    EXPECT_TRUE(heading.starts_with("file,analysis,model,polished,evaluations,neg_log_lik,g2,df,p_g2,chi2,p_chi2,"
                                    "aic,lr_g2,lr_df,lr_p,mu_s,mu_s_se,mu_s_wald95_lower,mu_s_wald95_upper,"
                                    "mu_s_profile95_lower,mu_s_profile95_upper,sigma_s,"))
        << heading;
    // The heading runs to lambda_19 even for these files of one and two rows, so files of
    // different lengths share it; the unused cells stay empty, as lambda_3 does below.
    EXPECT_TRUE(heading.ends_with(",lambda_19,lambda_19_se,lambda_19_wald95_lower,lambda_19_wald95_upper,"
                                  "lambda_19_profile95_lower,lambda_19_profile95_upper,note"))
        << heading;
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(Fields(lines[i]).size(), Fields(heading).size()) << i;

    EXPECT_TRUE(lines[1].starts_with("two_rows.csv,conditions,equal,true,")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("two_rows.csv,conditions,unequal,true,")) << lines[2];
    EXPECT_TRUE(lines[4].starts_with("one_row.csv,conditions,unequal,false,")) << lines[4];
    // The same estimate as the JSON's, to the last digit.
    const std::string json = QuillonFit({"--json", "--minimiser", "--seed", "1", "two_rows.csv"}).out;
    // An exact comparison of two parsed numbers: it holds only while both formats write enough
    // digits to give back the same value.
    EXPECT_EQ(std::strtold(Field(heading, lines[2], "mu_s").c_str(), nullptr), RealAfter(json, {"unequal", "mu_s"}));
    EXPECT_EQ(Field(heading, lines[1], "sigma_s"), "1");
    EXPECT_EQ(Field(heading, lines[1], "sigma_s_se"), "");
    EXPECT_EQ(Field(heading, lines[1], "lr_df"), "1");
    EXPECT_NE(Field(heading, lines[1], "lambda_2_se"), "");
    EXPECT_EQ(Field(heading, lines[1], "lambda_3"), "");
    // Not estimable: empty.
    EXPECT_EQ(Field(heading, lines[4], "az_se"), "");
    EXPECT_EQ(Field(heading, lines[4], "lr_g2"), "");
    // The fit still has an area estimate here; only its standard error is missing.
    EXPECT_NE(Field(heading, lines[4], "az"), "");
}

// Every Noise trial lies below the categories of the Signal trials: both
// rating fits run off to the saturated likelihood (12.047696479715915, by
// tests/rating/boundary_reference.py), say so, and the run succeeds, by
// either way.
TEST(QuillonFitStatistics, RatingFitsWithoutAMaximumSayWhyAndSucceed) {
    const std::string separated =
        "The likelihood has no maximum: mu_s runs off (the rates are separated); the estimates are a point on the "
        "way to its supremum.";
    // The empty list runs the program's default way of fitting, the other one the minimiser.
    for (const std::vector<std::string>& way : {std::vector<std::string>{}, {"--minimiser", "--seed", "1"}}) {
        std::vector<std::string> arguments = way;
        for (const char* argument : {"--json", "--model", "rating", "rating_separated.csv"}) arguments.push_back(argument);
        const Outcome json = QuillonFit(arguments);
        EXPECT_EQ(json.status, 0);
        // The conditions analysis's lines (JSON holds both analyses) come first.
        std::vector<std::string> rating;
        for (const std::string& line : Lines(json.err)) {
            if (line.find(": Rating analysis: ") != std::string::npos) rating.push_back(line);
        }
        // Comparing whole vectors also fixes the number and order of the warnings: one per model,
        // equal variance first.
        EXPECT_EQ(rating, (std::vector<std::string>{
                              "rating_separated.csv: Rating analysis: Equal variance: " + separated,
                              "rating_separated.csv: Rating analysis: Unequal variance: " + separated,
                          }));
        for (const char* model : {"equal", "unequal"}) {
            // The supremum is approached and not reached, so the tolerance is about one millionth
            // of the value, much wider than for a fit with a maximum.
            EXPECT_NEAR(RealAfter(json.out, {"rating", model, "neg_log_lik"}), 12.047696479715915L, 1.2e-5L) << model;
            EXPECT_EQ(TextAfter(json.out, {"rating", model, "polished"}, 5), "false") << model;
        }
    }
}

TEST(QuillonFitStatistics, RatingModelFitsThePublishedFiveCategoryTable) {
    const Outcome json = QuillonFit({"--json", "--model", "rating", kRatingExample});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    // The multinomial maximum (tests/rating: a published fit gives a =
    // 1.32045261, b = 0.607492932, Az = 0.870452157 with SE 0.0379042262).
    const long double a = RealAfter(json.out, {"rating", "statistics", "unequal", "a"});
    const long double b = RealAfter(json.out, {"rating", "statistics", "unequal", "b"});
    EXPECT_NEAR(a, 1.3204513L, 1e-7L);
    EXPECT_NEAR(b, 0.6074932L, 1e-7L);
    EXPECT_NEAR(RealAfter(json.out, {"rating", "statistics", "unequal", "az"}), 0.8704519L, 1e-7L);
    EXPECT_NEAR(RealAfter(json.out, {"rating", "statistics", "unequal", "se", "az"}), 0.0379043L, 1e-7L);
    // a is mu_s / sigma_s and b is 1 / sigma_s, so a / b gives mu_s back: 1.3204513 / 0.6074932 is
    // about 2.1736. The narrow tolerance needs all three printed with full digits.
    EXPECT_NEAR(RealAfter(json.out, {"rating", "unequal", "mu_s"}), a / b, 1e-15L);
    EXPECT_EQ(TextAfter(json.out, {"rating", "unequal", "polished"}, 4), "true");
    EXPECT_EQ(TextAfter(json.out, {"rating", "statistics", "lr_test", "df"}, 2), "1,");

    const Outcome text = QuillonFit({"--minimiser", "--seed", "1", "--model", "rating", kRatingExample});
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 1u + 2u * (2u + 4u)) << text.out;
    EXPECT_EQ(lines[0], "Rating analysis (the rows as the criteria of one rating experiment):");
    EXPECT_EQ(lines[1], "mu_s(e)    = 1.6721");
    EXPECT_EQ(lines[8], "sigma_s = 1.6461");
    EXPECT_EQ(lines[12], "Lambda[4] = 2.3967");

    const Outcome csv = QuillonFit({"--csv", "--model", "both", kRatingExample});
    std::vector<std::string> rows = Lines(csv.out);
    // With both analyses the conditions lines come first, then rows 3 and 4 for the rating
    // analysis, equal before unequal.
    ASSERT_EQ(rows.size(), 1u + 4u);
    EXPECT_NE(rows[3].find(",rating,equal,"), std::string::npos) << rows[3];
    EXPECT_NEAR(std::strtold(Field(rows[0], rows[4], "a").c_str(), nullptr), 1.3204513L, 1e-7L);
}

// Looked for word for word in JSON, CSV and text. It holds no comma or quote, so it needs no
// escaping and Fields keeps it in one cell.
const std::string kNotRatingReason =
    "Not rating data: row 2 has 62 Noise trials and row 1 has 60; the rows of a rating experiment count the same "
    "trials.";

TEST(QuillonFitStatistics, BothOnATableThatIsNotRatingDataWarnsAndGivesNullRating) {
    const Outcome json = QuillonFit({"--json", "--minimiser", "--seed", "1", "--model", "both", kConditionsExample});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(TextAfter(json.out, {"rating"}, 5), "null,");
    EXPECT_EQ(json.err, kConditionsExample + ": " + kNotRatingReason + "\n");
    const Outcome text = QuillonFit({"--minimiser", "--seed", "1", "--model", "both", kConditionsExample});
    EXPECT_EQ(text.status, 0);
    // The conditions reports must be exactly those of a run without --model, with the rating title
    // and the reason added after them.
    EXPECT_EQ(text.out, QuillonFit({"--minimiser", "--seed", "1", kConditionsExample}).out +
                            "Rating analysis (the rows as the criteria of one rating experiment):\n" +
                            kNotRatingReason + "\n");
    EXPECT_EQ(text.err, json.err);
}

// Each format's record of a table that is not rating data, under --model rating.
TEST(QuillonFitStatistics, ATableThatIsNotRatingDataGetsARecordThatSaysSo) {
    struct Case {
        const char* format;
        std::string record;  // standard output holds it
    };
    const Case cases[] = {
        {"--json", R"("not_rating_data":")" + kNotRatingReason + R"(","error":null})"},
        {"--csv", ",rating,"},
        {"--stats", "Rating analysis (the rows as the criteria of one rating experiment):\n" + kNotRatingReason + "\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = QuillonFit({c.format, "--fast", "--model", "rating", kConditionsExample});
        EXPECT_EQ(run.status, 0) << c.format;
        EXPECT_NE(run.out.find(c.record), std::string::npos) << c.format << "\n" << run.out;
    }
    // The CSV line: the file, the analysis, no figures, the reason as the note.
    std::vector<std::string> lines = Lines(QuillonFit({"--csv", "--fast", "--model", "rating", kConditionsExample}).out);
    // A heading and a single record: a table that is refused gets one line, not one per model.
    ASSERT_EQ(lines.size(), 2u);
    for (std::string& line : lines) line.erase(line.find_last_not_of('\r') + 1);
    const std::vector<std::string> cells = Fields(lines[1]);
    ASSERT_EQ(cells.size(), Fields(lines[0]).size());
    EXPECT_EQ(cells[1], "rating");
    EXPECT_EQ(Field(lines[0], lines[1], "neg_log_lik"), "");
    // The note is the last column, so this comparison depends on the CR having been removed above.
    EXPECT_EQ(Field(lines[0], lines[1], "note"), kNotRatingReason);
}

TEST(QuillonFitStatistics, StatsFollowTheReportsWithTheLikelihoodRatioTest) {
    const Outcome run = QuillonFit({"--stats", "--model", "both", "--minimiser", "--seed", "1", "two_rows.csv"});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    // Returns the first line with that start, here the equal-variance one for sigma_s. Without a
    // match it returns an empty string, which fails the checks made on it.
    const auto line = [&](const std::string& start) {
        for (const std::string& l : lines)
            if (l.starts_with(start)) return l;
        return std::string();
    };
    // Two conditions reports of 2 + 2 lines, the rating title and two rating reports of the same
    // size: 8 + 1 + 8 = 17, so index 17 is the first line after the reports.
    const std::size_t reports = 2u * (2u + 2u) + 1u + 2u * (2u + 2u);
    ASSERT_GT(lines.size(), reports);
    EXPECT_EQ(lines[reports], "Statistics of the conditions analysis:");
    EXPECT_TRUE(lines[reports + 1].starts_with("Equal variance")) << lines[reports + 1];
    EXPECT_TRUE(lines[reports + 1].ends_with("95% CI upper")) << lines[reports + 1];
    EXPECT_TRUE(line("  sigma_s").ends_with("fixed")) << line("  sigma_s");
    EXPECT_TRUE(line("Likelihood-ratio test of equal against unequal variance: G² = ").find(", df = 1, p = ") !=
                std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Statistics of the rating analysis:"), std::string::npos);

    const Outcome oneRow = QuillonFit({"--stats", "--minimiser", "--seed", "1", "one_row.csv"});
    EXPECT_NE(oneRow.out.find("Likelihood-ratio test of equal against unequal variance: not estimable"),
              std::string::npos);
    EXPECT_NE(oneRow.out.find("not estimable   not estimable   not estimable"), std::string::npos) << oneRow.out;
    EXPECT_NE(oneRow.out.find("Warning: Unequal variance: The model is not identifiable"), std::string::npos);
}

TEST(QuillonFitStatistics, DrawsTheProbabilityPicture) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("quillon-fit-prob-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path png = folder / "prob.png";
    const Outcome run = QuillonFit({"--plot-prob", png.string(), "--model", "rating", kRatingExample});
    EXPECT_EQ(run.status, 0) << run.err;
    // The start of the PNG signature shows that a picture in the right format was written, not
    // just that a file exists.
    EXPECT_TRUE(ReadFile(png).starts_with("\x89PNG\r\n"));
    fs::remove_all(folder);

    const Outcome unwritable = QuillonFit({"--plot-prob", "/no/such/folder/prob.png", "two_rows.csv"});
    EXPECT_EQ(unwritable.status, 1);
    // A picture that fails costs the exit status but not the results: both reports of 2 + 2 lines
    // are still printed.
    EXPECT_EQ(Lines(unwritable.out).size(), 8u);
    EXPECT_TRUE(unwritable.err.starts_with("two_rows.csv: ")) << unwritable.err;
    EXPECT_NE(unwritable.err.find("/no/such/folder/prob.png\n"), std::string::npos) << unwritable.err;
}

}  // namespace
