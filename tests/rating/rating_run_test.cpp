// The rating analysis in the run's form: the run's counts and points, the
// rating fits' estimates, reports and sentences, and the lines that name the
// analysis and its merged categories, drawn and copied as a run's are.

#include "analysis/rating/rating_run.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "analysis/run/run_picture.h"
#include "analysis/run/run_report_text.h"
#include "toolkit/canvas/recording_canvas.h"

namespace quillon {
namespace {

// examples/rating-five-categories.csv.
const CountTable kFiveCategories = {
    {"30", "30", "45", "5"}, {"11", "49", "39", "11"}, {"3", "57", "34", "16"}, {"1", "59", "22", "28"}};
// No trial of either kind fell below the strictest criterion: that end
// category is merged.
const CountTable kEmptyEndCategory = {
    {"0", "30", "20", "20"}, {"5", "25", "30", "10"}, {"15", "15", "35", "5"}, {"30", "0", "40", "0"}};

// Takes one count table through both analyses and keeps the inputs beside the combined result, so
// a test can tell which of the two a field of shown came from. The table has to be rating data:
// value() throws when AnalyseRating returned no analysis.
struct Analysed {
    explicit Analysed(const CountTable& table, char decimalSeparator = '.')
        : run(RunAnalysis(table, {})),
          rating(std::move(AnalyseRating(run.data, {}, {}).analysis).value()),
          shown(RatingRun(run, rating, decimalSeparator)) {}

    // Members are initialised in the order they are declared here, whatever the constructor's list
    // says. rating reads run.data and shown reads both, so moving one of them up would make it
    // read an object not yet built.
    RunResult run;
    RatingAnalysis rating;
    RunResult shown;
};

// The ASSERT keeps an absent report from being dereferenced below. It leaves only this helper, so
// the calling test goes on to its next check.
void ExpectSameReport(const std::optional<FitReport>& actual, const FitReport& expected) {
    ASSERT_TRUE(actual);
    EXPECT_EQ(actual->muLine, expected.muLine);
    EXPECT_EQ(actual->sigmaLine, expected.sigmaLine);
    EXPECT_EQ(actual->criterionLines, expected.criterionLines);
}

// The comma runs through the whole test: it goes into RatingRun here and into MakeFitReport below,
// so the report lines agree only if RatingRun passes the separator on.
TEST(RatingRun, HoldsTheRatingFitsWhereTheRunHoldsItsOwn) {
    const Analysed a(kFiveCategories, ',');
    const RunResult& shown = a.shown;
    EXPECT_TRUE(shown.drawingStarted);
    EXPECT_EQ(shown.data.Zf, a.run.data.Zf);
    EXPECT_EQ(shown.data.Zh, a.run.data.Zh);
    EXPECT_EQ(shown.corrected, a.run.corrected);
    EXPECT_FALSE(shown.error);
    EXPECT_EQ(English(shown.notes), std::vector<std::string>{kRatingAnalysisName.english});
    // The tuples hold pointers because an initializer list copies its elements; this way no fit is
    // copied and *outcome is still the optional to test.
    for (const auto& [outcome, fit, parameters] : {std::tuple{&shown.equal, &a.rating.equal, 5},
                                                   std::tuple{&shown.unequal, &a.rating.unequal, 6}}) {
        ASSERT_TRUE(*outcome);
        EXPECT_EQ((*outcome)->muS, fit->muS);
        EXPECT_EQ((*outcome)->sigmaS, fit->sigmaS);
        EXPECT_EQ((*outcome)->lambda, fit->lambda);
        EXPECT_EQ((*outcome)->negLogLik, fit->negLogLik);
        EXPECT_EQ((*outcome)->n, parameters) << "mu_s, sigma_s where free, four criteria";
        EXPECT_TRUE((*outcome)->polished());
    }
    // Not the conditions analysis's numbers.
    EXPECT_NE(shown.unequal->muS, a.run.unequal->muS);
    ExpectSameReport(shown.equalReport, MakeFitReport(a.rating.equal, BinormalVariant::Equal, ','));
    ExpectSameReport(shown.unequalReport, MakeFitReport(a.rating.unequal, BinormalVariant::Unequal, ','));
    ASSERT_TRUE(shown.statistics);
    EXPECT_EQ(shown.statistics->unequal.statistics.g2, a.rating.statistics.unequal.statistics.g2);
}

TEST(RatingRun, ItsNotesStandAfterTheAccountsOnThePictureAndAboveTheCopiedReport) {
    const Analysed a(kEmptyEndCategory);
    ASSERT_TRUE(a.rating.table.mergeNote);
    const std::string mergeNote = English(*a.rating.table.mergeNote);
    EXPECT_EQ(English(a.shown.notes), (std::vector<std::string>{kRatingAnalysisName.english, mergeNote}));

    RecordingCanvas canvas;
    // Wide enough that no line is broken.
    DrawRunPicture(canvas, kScreenStyle, 3000, 1000, a.shown);
    EXPECT_EQ(canvas.TextStartingWith("mu_s    = ").text, a.shown.unequalReport->muLine);
    const CanvasCall& name = canvas.TextStartingWith(kRatingAnalysisName.english);
    const CanvasCall& merged = canvas.TextStartingWith(mergeNote.substr(0, 20));
    // A larger y1 is further down the picture: sigma_s(eq), then the analysis name, then the merge
    // note, with each account line above the name.
    EXPECT_GT(name.y1, canvas.TextStartingWith("sigma_s(eq) = ").y1);
    EXPECT_GT(merged.y1, name.y1);
    for (const std::string& line : AccountLines(BinormalVariant::Unequal, *a.shown.unequal, EnglishPattern)) {
        EXPECT_LT(canvas.TextStartingWith(line.substr(0, 20)).y1, name.y1) << line;
    }

    const std::string copied = RunReportText(a.shown);
    const std::string top =
        std::string(kRatingAnalysisName.english) + "\n" + mergeNote + "\n\tEqual variance\tUnequal variance\n";
    // Only the head of the report is compared. substr shortens its count to what is there, so a
    // report shorter than top fails the comparison instead of throwing.
    EXPECT_EQ(copied.substr(0, top.size()), top);
}

}  // namespace
}  // namespace quillon
