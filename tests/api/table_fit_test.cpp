// The entry every front end calls: a thin layer over the analysis run, the
// rating analysis and the joint fits, whose results are the core's own to
// the bit, whose failures name the input's places, and whose streams keep
// the input's order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/run/analysis_run.h"
#include "api/fit_seeds.h"
#include "api/long_format_fit.h"
#include "api/model_lines.h"
#include "api/participant_fit.h"
#include "api/table_fit.h"

namespace quillon::api {
namespace {

// Four rows of yes/noise, no/noise, yes/signal and no/signal counts, with 60 noise and 50 signal
// trials in each row. The yes counts fall down the rows, noise 30, 11, 3, 1 and signal 45, 39, 34,
// 22, which is what lets the rating analysis accept the table. Keep that order when changing a
// number, as several tests below need the rating fits to exist.
const CountTable kRatingTable = {{"30", "30", "45", "5"}, {"11", "49", "39", "11"}, {"3", "57", "34", "16"},
                                 {"1", "59", "22", "28"}};

// The seed is fixed at 7, so two calls with the same model give equal settings. The tests that
// compare estimates exactly depend on this.
TableSettings SettingsOf(ModelChoice model) {
    TableSettings settings;
    settings.model = model;
    SeedFits(settings, 7);
    return settings;
}

TEST(FitTableTest, GivesTheAnalysisRunsEstimatesToTheBit) {
    const TableSettings settings = SettingsOf(ModelChoice::Conditions);
    const TableFit fit = FitTable(kRatingTable, settings);
    RunSettings run;
    // The direct run takes both seeds and the way of fitting from the same settings. With any
    // other values the exact comparisons below would set two different fits against each other.
    run.equal = {nullptr, settings.equalSeed, settings.way};
    run.unequal = {nullptr, settings.unequalSeed, settings.way};
    const RunResult direct = RunAnalysis(kRatingTable, run);
    // An ASSERT, because the lines below dereference each of these; going on with an empty one
    // would be undefined behaviour.
    ASSERT_TRUE(fit.run && fit.run->equal && fit.run->unequal && fit.run->statistics);
    EXPECT_TRUE(fit.failures.empty());
    EXPECT_FALSE(fit.rating);
    // EXPECT_EQ allows no rounding difference, so the layer has to hand on the core's numbers
    // without working them out again.
    EXPECT_EQ(fit.run->equal->muS, direct.equal->muS);
    EXPECT_EQ(fit.run->unequal->sigmaS, direct.unequal->sigmaS);
    EXPECT_EQ(fit.run->unequal->lambda, direct.unequal->lambda);
    EXPECT_EQ(fit.run->statistics->unequal.statistics.muS.se, direct.statistics->unequal.statistics.muS.se);
}

TEST(FitTableTest, AddsTheRatingAnalysisWhereAskedAndSaysWhyATableIsNotRatingData) {
    const TableFit rating = FitTable(kRatingTable, SettingsOf(ModelChoice::Both));
    ASSERT_TRUE(rating.rating && rating.rating->analysis);
    EXPECT_TRUE(rating.rating->analysis->equal.polished());
    // Criteria that fall as the rows go down are no rating data.
    const CountTable crossing = {{"10", "90", "50", "50"}, {"60", "40", "90", "10"}, {"20", "80", "70", "30"}};
    // Here the yes counts for noise go 10, 60, 20 and those for signal 50, 90, 70, so they rise
    // before they fall and no single order of criteria fits the rows.
    const TableFit refused = FitTable(crossing, SettingsOf(ModelChoice::Both));
    // The outer value is present because a rating analysis was asked for, and the inner one is
    // empty because the table was refused. A run that never asked leaves the outer value empty, as
    // the test above checks.
    ASSERT_TRUE(refused.rating);
    EXPECT_FALSE(refused.rating->analysis);
    const std::vector<std::string> sentences = Sentences(refused);
    ASSERT_FALSE(sentences.empty());
    // The reason for the refusal has to be the last sentence, after whatever is said about the
    // conditions analysis.
    EXPECT_EQ(sentences.back(), refused.rating->notRatingText());
}

TEST(FitTableTest, AnInvalidCellIsAFailureAtItsRowAndColumn) {
    const TableFit fit = FitTable({{"10", "40", "35", "15"}, {"20", "-3", "60", "40"}}, SettingsOf(ModelChoice::Both));
    ASSERT_EQ(fit.failures.size(), 1u);
    // The kind is a variant: a refused table holds a RunErrorKind, a file that cannot be read a
    // FailureStep. std::get throws when the other one is held, which fails the test as well.
    EXPECT_EQ(std::get<RunErrorKind>(fit.failures[0].kind), RunErrorKind::InvalidTable);
    // Both places count from 1: "-3" is the second cell of the second row.
    EXPECT_EQ(fit.failures[0].line, 2);
    EXPECT_EQ(fit.failures[0].column, 2);
    EXPECT_FALSE(fit.rating);  // no rating analysis of a table that was not read
}

TEST(FitCountFileTest, AMissingFileIsAReadFailureWithoutARun) {
    const TableFit fit = FitCountFile("/nonexistent/counts.csv", SettingsOf(ModelChoice::Conditions));
    EXPECT_FALSE(fit.run);
    ASSERT_EQ(fit.failures.size(), 1u);
    EXPECT_EQ(std::get<FailureStep>(fit.failures[0].kind), FailureStep::Read);
}

TEST(FitCountFileTest, FitsAShippedExampleAsItsTable) {
    // The two literals are joined at compile time, so QUILLON_EXAMPLES has to be a string literal
    // without a slash at its end. The file must hold the counts of kRatingTable, or the exact
    // comparison fails.
    const TableFit fit = FitCountFile(QUILLON_EXAMPLES "/rating-five-categories.csv", SettingsOf(ModelChoice::Conditions));
    const TableFit table = FitTable(kRatingTable, SettingsOf(ModelChoice::Conditions));
    ASSERT_TRUE(fit.run && fit.run->unequal && table.run && table.run->unequal);
    EXPECT_EQ(fit.run->unequal->muS, table.run->unequal->muS);
}

LongFormatTable LongTable(const std::string& name, const CountTable& rows, int firstLine) {
    LongFormatTable table;
    table.groupValues = {name};
    table.rows = rows;
    for (std::size_t k = 0; k < rows.size(); ++k) table.lines.push_back(firstLine + static_cast<int>(k));
    table.rowCount = rows.size();
    return table;
}

// Where the four counts stand in a line of the input, in the order of the table's own columns. A
// failure in the third count is therefore reported at column 5, not 3.
constexpr CountColumns kColumns = {3, 4, 5, 6};

TEST(LongFormatFitTest, AFailureNamesTheInputsLineAndColumn) {
    const LongFormatTable table = LongTable("p02", {{"10", "40", "35", "15"}, {"20", "80", "x", "40"}}, 11);
    const TableFit fit = FitLongFormatTable(table, kColumns, SettingsOf(ModelChoice::Conditions));
    ASSERT_EQ(fit.failures.size(), 1u);
    EXPECT_EQ(fit.failures[0].line, 12);
    EXPECT_EQ(fit.failures[0].column, 5);
}

TEST(LongFormatFitTest, ATablePastTheRowLimitIsRefusedAtItsLine) {
    // No rows and so no line numbers are given, which means that the 21 expected below can only
    // come from lineBeyondLimit.
    LongFormatTable table = LongTable("p03", {}, 2);
    table.rowCount = 25;
    table.lineBeyondLimit = 21;
    const TableFit fit = FitLongFormatTable(table, kColumns, SettingsOf(ModelChoice::Conditions));
    EXPECT_FALSE(fit.run);
    ASSERT_EQ(fit.failures.size(), 1u);
    EXPECT_EQ(std::get<RunErrorKind>(fit.failures[0].kind), RunErrorKind::TooManyRows);
    EXPECT_EQ(fit.failures[0].line, 21);
}

TEST(LongFormatFitTest, AStreamFittedSeveralAtATimeKeepsTheOrderAndTheNumbers) {
    std::vector<LongFormatTable> tables;
    for (int k = 0; k < 12; ++k) {
        // Each table gets its own count, 20, 23, 26 and so on up to 53, so a result in the wrong
        // place shows up in the numbers.
        const std::string yes = std::to_string(20 + 3 * k);
        tables.push_back(LongTable("p" + std::to_string(k), {{"10", "40", yes, "15"}, {"30", "20", "40", "5"}}, 2 + 2 * k));
    }
    const TableSettings settings = SettingsOf(ModelChoice::Both);
    const auto fitAll = [&](int jobs) {
        std::vector<TableFit> fits;
        std::size_t next = 0;
        // An empty optional ends the stream. Neither `next` nor `fits` is locked, so the test
        // relies on the source and the receiver each being called by one thread at a time.
        FitLongFormatTables([&]() -> std::optional<LongFormatTable> {
            if (next == tables.size()) return std::nullopt;
            // Handed out as a copy, because the second call of fitAll reads the same tables again.
            return tables[next++];
        }, kColumns, settings, jobs, [&](TableFit& fit) { fits.push_back(std::move(fit)); });
        return fits;
    };
    const std::vector<TableFit> one = fitAll(1);
    const std::vector<TableFit> four = fitAll(4);
    ASSERT_EQ(one.size(), tables.size());
    ASSERT_EQ(four.size(), tables.size());
    for (std::size_t k = 0; k < tables.size(); ++k) {
        ASSERT_TRUE(one[k].run && one[k].run->unequal && four[k].run && four[k].run->unequal) << k;
        EXPECT_EQ(one[k].run->unequal->muS, four[k].run->unequal->muS) << k;
        // YesSignal counts its rows from 1, so [1] is the first row: for table 3 it is 20 + 3 * 3
        // = 29. This ties each result to its own input, which equal estimates alone would not do.
        EXPECT_EQ(one[k].run->data.YesSignal[1], 20 + 3 * static_cast<int>(k)) << k;
    }
}

TEST(ModelLinesTest, ListTheConditionsFitsThenTheRatingOnesAsAsked) {
    const TableFit fit = FitTable(kRatingTable, SettingsOf(ModelChoice::Both));
    const std::vector<ModelLine> both = ModelLines(fit, ModelChoice::Both);
    ASSERT_EQ(both.size(), 4u);
    const char* expected[][2] = {{"conditions", "equal"}, {"conditions", "unequal"}, {"rating", "equal"},
                                 {"rating", "unequal"}};
    // The size asserted above keeps the index inside `expected`, which has four entries.
    for (std::size_t k = 0; k < both.size(); ++k) {
        EXPECT_EQ(both[k].analysis, expected[k][0]);
        EXPECT_EQ(both[k].model, expected[k][1]);
        EXPECT_NE(both[k].statistics, nullptr);
    }
    // Entry 3 is the unequal rating fit, so its number must come from the rating analysis and not
    // from the conditions fit of the same name.
    EXPECT_EQ(both[3].muS, fit.rating->analysis->unequal.muS);
    // The fit still holds both analyses; the choice passed here decides which are listed.
    EXPECT_EQ(ModelLines(fit, ModelChoice::Rating).size(), 2u);
}

TEST(CompareParticipantTest, OneTableIsAFailureOfTheInputNotACrash) {
    const CompareSettings settings = CompareSettingsFor(ModelChoice::Conditions, FitWay::Direct, 7);
    // One condition leaves nothing to compare, and that comes back as a failure in the result
    // instead of an exception.
    const ParticipantResult one = CompareParticipant({{"easy", kRatingTable}}, settings);
    EXPECT_FALSE(one.comparison);
    ASSERT_TRUE(one.failure);
    EXPECT_EQ(std::get<RunErrorKind>(one.failure->kind), RunErrorKind::InvalidTable);
    // The second condition has two rows against four in the first: conditions need not have the
    // same number of rows.
    const ParticipantResult two =
        CompareParticipant({{"easy", kRatingTable}, {"hard", {{"20", "80", "40", "60"}, {"5", "95", "15", "85"}}}},
                           settings);
    ASSERT_TRUE(two.comparison);
    // The conditions keep the names and the order they were given in.
    EXPECT_EQ(two.comparison->conditions, (std::vector<std::string>{"easy", "hard"}));
}

TEST(CompareSettingsTest, SeedTheJointFitsAsATablesEqualVarianceFit) {
    EXPECT_EQ(CompareSettingsFor(ModelChoice::Rating, FitWay::Minimiser, 42).seed,
              FitSeed(42, BinormalVariant::Equal));
    EXPECT_EQ(CompareSettingsFor(ModelChoice::Rating, FitWay::Minimiser, 42).design, StudyDesign::Rating);
    // Both has no joint design of its own and takes the conditions design.
    EXPECT_EQ(CompareSettingsFor(ModelChoice::Both, FitWay::Minimiser, 42).design, StudyDesign::Conditions);
}

}  // namespace
}  // namespace quillon::api
