/*
 * Checks RunAnalysis from the count table to the fits, the statistics, the warnings and the
 * picture. Most tests build a RecordedRun, which runs the analysis with fixed seeds on a recording
 * canvas, and then look at the result and at the order of the canvas calls. Others compare two
 * runs of one table that differ in a single respect, such as the schedule, the assessment or the
 * surface, and expect the same fits to the last bit. Hosts derived from QuietHost step into a
 * running fit, either to throw an arithmetic fault or to start a second run.
 */
#include "analysis/run/analysis_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "count_tables.h"
#include "minimiser/quiet_host.h"
#include "model/likelihood.h"
#include "toolkit/canvas/recording_canvas.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {

// Names the schedule in a case's name and in a failing case's report. The
// printer sits beside FitSchedule, where GoogleTest looks for it.
static const char* ScheduleName(FitSchedule schedule) {
    return schedule == FitSchedule::InOrder ? "InOrder" : "Concurrent";
}
static void PrintTo(FitSchedule schedule, std::ostream* out) { *out << ScheduleName(schedule); }

namespace {

using testing::RatingTable;
using testing::TableOf;

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

// Fixed seeds make a run repeatable, which the tests that compare two runs with EXPECT_EQ depend
// on. The models get different seeds, so a mix-up of the two settings would not go unnoticed as
// easily.
RunSettings Seeded(FitSchedule schedule = FitSchedule::InOrder) {
    RunSettings settings;
    settings.equal.seed = 11;
    settings.unequal.seed = 12;
    settings.schedule = schedule;
    return settings;
}

// A run drawn on a recording canvas, counting how often the surface was asked for.
struct RecordedRun {
    RecordingCanvas canvas;
    int surfaceRequests = 0;
    RunResult result;

    // The run is made in the body and not in an initialiser, because the callback writes to
    // surfaceRequests and hands out the address of canvas, and both must exist by then.
    RecordedRun(const CountTable& table, const RunSettings& settings) {
        result = RunAnalysis(table, settings, [this] {
            ++surfaceRequests;
            return DrawingSurface{&canvas, kWidth, kHeight};
        });
    }

    // Position in the call list of the first call that `matches`; -1 if none.
    int IndexOf(const std::function<bool(const CanvasCall&)>& matches) const {
        const auto& calls = canvas.Calls();
        const auto found = std::find_if(calls.begin(), calls.end(), matches);
        return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
    }
    // Searches from the end, since the points are drawn as ellipses and the last of them marks
    // where the points are finished. The index is a signed int so that the loop can end below 0.
    int LastEllipse() const {
        const auto& calls = canvas.Calls();
        for (int i = static_cast<int>(calls.size()) - 1; i >= 0; --i) {
            if (calls[i].kind == CanvasCallKind::Ellipse) return i;
        }
        return -1;
    }
    int TextStarting(const std::string& prefix) const {
        return IndexOf([&](const CanvasCall& c) { return c.kind == CanvasCallKind::TextOut && c.text.starts_with(prefix); });
    }
    int LineIn(Color color, int width) const {
        // The pen is compared as it stood at the time of the call; colour and width together tell
        // one fit's line from the other's.
        return IndexOf([&](const CanvasCall& c) {
            return c.kind == CanvasCallKind::LineTo && c.state.penColor == color && c.state.penWidth == width;
        });
    }
};

TEST(AnalysisRun, FitsOneRowWithTheVectorSizesOfBothModels) {
    const RecordedRun run(TableOf({{10, 40, 35, 15}}), Seeded());
    const RunResult& r = run.result;
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_TRUE(r.equal && r.unequal);
    // One criterion per row on top of mu_s, and in the unequal-variance model sigma_s as well: 1 +
    // 1 = 2 and 2 + 1 = 3. The vector x counts from 1, lambda from 0.
    EXPECT_EQ(r.equal->n, 2);
    EXPECT_EQ(r.unequal->n, 3);
    EXPECT_EQ(r.equal->sigmaS, 1.0L);
    EXPECT_EQ(r.equal->muS, r.equal->x[1]);
    EXPECT_EQ(r.unequal->muS, r.unequal->x[1]);
    // The vector does not hold sigma_s itself but a number whose square is added to 0.001, so no
    // x[2] can take sigma_s below 0.001; x[2] = 1 gives 1.001.
    EXPECT_EQ(r.unequal->sigmaS, r.unequal->x[2] * r.unequal->x[2] + 0.001L);
    EXPECT_EQ(r.equal->lambda[0], r.equal->x[2]);
    EXPECT_EQ(r.unequal->lambda[0], r.unequal->x[3]);
    // One row: the criterion sits at the false-alarm deviate, and the equal-
    // variance line passes through the point, so mu_s = Zh - Zf.
    EXPECT_NEAR(r.equal->lambda[0], -r.data.Zf[1], 1e-6L);
    // The false-alarm rate 10/50 = 0.2 and the hit rate 35/50 = 0.7 have deviates of about -0.842
    // and 0.524, so the criterion lies near 0.842 and mu_s near 1.366.
    EXPECT_NEAR(r.equal->muS, r.data.Zh[1] - r.data.Zf[1], 1e-6L);
    EXPECT_GT(r.equal->evaluations, 0u);
    // The line drawn last is the unequal-variance fit's.
    EXPECT_EQ(r.data.LineZf0, -r.unequal->muS);
    ASSERT_TRUE(r.equalReport && r.unequalReport);
    EXPECT_EQ(r.equalReport->sigmaLine, "sigma_s(eq) = 1");
    EXPECT_TRUE(r.unequalReport->muLine.starts_with("mu_s    = "));
    EXPECT_EQ(run.surfaceRequests, 1);
}

TEST(AnalysisRun, NegLogLikIsTheDirectTailLikelihoodAtTheReturnedPoint) {
    // The minimiser's last evaluation is at a trial point, not at the result,
    // and its tails are rounded.
    const RecordedRun run(TableOf({{20, 80, 60, 40}, {40, 60, 75, 25}}), Seeded());
    ASSERT_TRUE(run.result.equal && run.result.unequal);
    const FitOutcome& equal = *run.result.equal;
    const FitOutcome& unequal = *run.result.unequal;
    // Exact equality on purpose: a value left over from a nearby trial point could pass a
    // tolerance.
    EXPECT_EQ(equal.negLogLik, NegLogLikDirectTails(run.result.data, BinormalVariant::Equal, equal.x));
    EXPECT_EQ(unequal.negLogLik, NegLogLikDirectTails(run.result.data, BinormalVariant::Unequal, unequal.x));
    // The equal-variance model is the unequal one with sigma_s near 1.
    EXPECT_LE(unequal.negLogLik, equal.negLogLik + 1e-6L);
}

TEST(AnalysisRun, DrawsPointsThenEachFitsLineAndReportInOrder) {
    const RecordedRun run(RatingTable(5), Seeded());
    ASSERT_FALSE(run.result.error);
    const int points = run.LastEllipse();
    const int equalLine = run.LineIn(kRed, kScreenStyle.equalLinePenWidth);
    // The two prefixes part right after "mu_s", so neither search can find the other fit's report.
    const int equalReport = run.TextStarting("mu_s(e)    = ");
    const int unequalLine = run.LineIn(kBlack, kScreenStyle.unequalLinePenWidth);
    const int unequalReport = run.TextStarting("mu_s    = ");
    // With this index at least 0, the rising chain below also proves that none of the later ones
    // is the -1 of a missing call.
    ASSERT_GE(points, 0);
    EXPECT_LT(points, equalLine);
    EXPECT_LT(equalLine, equalReport);
    EXPECT_LT(equalReport, unequalLine);
    EXPECT_LT(unequalLine, unequalReport);
    EXPECT_EQ(run.canvas.CallsOf(CanvasCallKind::Ellipse).size(), 5u);
}

TEST(AnalysisRun, AnInvalidTableEndsTheRunBeforeTheSurfaceIsAskedFor) {
    const RecordedRun run({{"10", "40", "35", "15"}, {"5", "1.5", "3", "3"}}, Seeded());
    ASSERT_TRUE(run.result.error);
    EXPECT_EQ(run.result.error->kind, RunErrorKind::InvalidTable);
    // Row and column count from 1: the cell "1.5" is the second of the second row. The first row
    // is valid, yet nothing of it is fitted or drawn.
    EXPECT_EQ(run.result.error->row, 2);
    EXPECT_EQ(run.result.error->column, 2);
    EXPECT_TRUE(run.result.error->message.starts_with("Invalid Value in the String Grid\n"));
    EXPECT_EQ(run.surfaceRequests, 0);
    EXPECT_TRUE(run.canvas.Calls().empty());
    EXPECT_FALSE(run.result.drawingStarted);
    EXPECT_FALSE(run.result.equal || run.result.unequal);
}

TEST(AnalysisRun, ACorrectedPointIsDrawnHollowAndTheFitUsesTheRawCounts) {
    const RecordedRun run(TableOf({{10, 40, 35, 15}, {0, 20, 7, 3}}), Seeded());
    ASSERT_FALSE(run.result.error);
    // Indexed by row from 1, so two rows give three entries and the first is unused. Row 2 has 0
    // false alarms in 20 trials, a rate of 0 without a finite deviate, and therefore needs a
    // corrected point.
    EXPECT_EQ(run.result.corrected, std::vector<bool>({false, false, true}));
    const auto points = run.canvas.CallsOf(CanvasCallKind::Ellipse);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].state.brushStyle, BrushStyle::Solid);
    EXPECT_EQ(points[1].state.brushStyle, BrushStyle::Clear);
    EXPECT_EQ(points[1].state.penColor, kBlue);
    // The correction serves the point only; the count that the likelihood uses is still 0.
    EXPECT_EQ(run.result.data.YesNoise[2], 0.0L);
}

TEST(AnalysisRun, NineteenRowsGetTheEqualVarianceFitDrawnThenTheRangeStop) {
    const RecordedRun run(RatingTable(19), Seeded());
    ASSERT_TRUE(run.result.error);
    EXPECT_EQ(run.result.error->kind, RunErrorKind::TooManyRows);
    EXPECT_EQ(run.result.error->message, "The unequal-variance fit takes at most 18 rows; the table has 19.");
    ASSERT_TRUE(run.result.equal);
    // 19 criteria and mu_s make 20 parameters. The unequal-variance fit would need 21, while at
    // its limit of 18 rows it has 20 too, so both row limits come to the same vector size.
    EXPECT_EQ(run.result.equal->n, 20);
    EXPECT_FALSE(run.result.unequal);
    EXPECT_GE(run.TextStarting("mu_s(e)    = "), 0);
    EXPECT_EQ(run.LineIn(kBlack, kScreenStyle.unequalLinePenWidth), -1);
}

TEST(AnalysisRun, TwentyRowsStopAfterThePoints) {
    const RecordedRun run(RatingTable(20), Seeded());
    ASSERT_TRUE(run.result.error);
    EXPECT_EQ(run.result.error->kind, RunErrorKind::TooManyRows);
    EXPECT_EQ(run.result.error->message,
              "The equal-variance fit takes at most 19 rows and the unequal-variance fit at most 18; the table has "
              "20.");
    // At 20 rows even the equal-variance model would need 21 parameters. Neither fit runs, but the
    // points need no fit and are all drawn.
    EXPECT_FALSE(run.result.equal || run.result.unequal);
    EXPECT_EQ(run.canvas.CallsOf(CanvasCallKind::Ellipse).size(), 20u);
    EXPECT_EQ(run.LineIn(kRed, kScreenStyle.equalLinePenWidth), -1);
}

TEST(AnalysisRun, EighteenRowsFitBoth) {
    const RecordedRun run(RatingTable(18), Seeded(FitSchedule::Concurrent));
    ASSERT_FALSE(run.result.error) << run.result.error->message;
    EXPECT_EQ(run.result.equal->n, 19);
    EXPECT_EQ(run.result.unequal->n, 20);
}

// Compares bit for bit, which holds only for runs with the same seeds that took the same steps;
// the number of evaluations would show a detour that ended at the same point. A failed ASSERT_EQ
// leaves this function but not the test that called it.
void ExpectSameFit(const FitOutcome& a, const FitOutcome& b) {
    ASSERT_EQ(a.n, b.n);
    for (int i = 1; i <= a.n; ++i) EXPECT_EQ(a.x[i], b.x[i]) << "component " << i;
    EXPECT_EQ(a.evaluations, b.evaluations);
    EXPECT_EQ(a.negLogLik, b.negLogLik);
}

TEST(AnalysisRun, ConcurrentFitsGiveTheSameResultAndPictureAsFitsInOrder) {
    const CountTable table = RatingTable(6);
    const RecordedRun inOrder(table, Seeded(FitSchedule::InOrder));
    const RecordedRun concurrent(table, Seeded(FitSchedule::Concurrent));
    ExpectSameFit(*inOrder.result.equal, *concurrent.result.equal);
    ExpectSameFit(*inOrder.result.unequal, *concurrent.result.unequal);
    // The statistics are optional, so their presence is asserted before they are dereferenced; the
    // same holds for lrTest and for the profile intervals below.
    ASSERT_TRUE(inOrder.result.statistics && concurrent.result.statistics);
    const RunStatistics& first = *inOrder.result.statistics;
    const RunStatistics& second = *concurrent.result.statistics;
    ASSERT_TRUE(first.lrTest && second.lrTest);
    EXPECT_EQ(first.lrTest->g2, second.lrTest->g2);
    EXPECT_EQ(first.unequal.statistics.az.se, second.unequal.statistics.az.se);
    // Each model is assessed on its own thread: the same intervals, the
    // same sentences in the same order.
    for (const auto& [one, other] : {std::pair{&first.equal.statistics, &second.equal.statistics},
                                     std::pair{&first.unequal.statistics, &second.unequal.statistics}}) {
        ASSERT_TRUE(one->muS.profile95 && other->muS.profile95);
        EXPECT_EQ(one->muS.profile95->lower, other->muS.profile95->lower);
        EXPECT_EQ(one->muS.profile95->upper, other->muS.profile95->upper);
    }
    EXPECT_EQ(first.warnings, second.warnings);
    const auto& a = inOrder.canvas.Calls();
    const auto& b = concurrent.canvas.Calls();
    // Must stop the test on a difference, because the loop uses the indices of `a` to read `b`.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(a[i].kind == b[i].kind && a[i].x1 == b[i].x1 && a[i].y1 == b[i].y1 && a[i].x2 == b[i].x2 &&
                    a[i].y2 == b[i].y2 && a[i].text == b[i].text)
            << "call " << i;
    }
}

// A run asked for no statistics fits and draws as any other and leaves
// only the statistics out, whichever the schedule.
TEST(AnalysisRun, WithoutAssessmentTheFitsStayAndTheStatisticsAreLeftOut) {
    const CountTable table = RatingTable(5);
    for (const FitSchedule schedule : {FitSchedule::InOrder, FitSchedule::Concurrent}) {
        RunSettings settings = Seeded(schedule);
        // The only setting in which the two runs of this pass differ, so a difference in the fits
        // or the warnings can come from nothing else.
        settings.assess = false;
        const RecordedRun unassessed(table, settings);
        const RecordedRun assessed(table, Seeded(schedule));
        ASSERT_FALSE(unassessed.result.error) << ScheduleName(schedule);
        EXPECT_FALSE(unassessed.result.statistics) << ScheduleName(schedule);
        EXPECT_TRUE(assessed.result.statistics) << ScheduleName(schedule);
        ExpectSameFit(*assessed.result.equal, *unassessed.result.equal);
        ExpectSameFit(*assessed.result.unequal, *unassessed.result.unequal);
        // The run's own warnings are kept apart from those inside the statistics, so leaving the
        // statistics out must not change them.
        EXPECT_EQ(assessed.result.warnings, unassessed.result.warnings) << ScheduleName(schedule);
        EXPECT_EQ(assessed.canvas.Calls().size(), unassessed.canvas.Calls().size()) << ScheduleName(schedule);
    }
}

TEST(AnalysisRun, WithoutASurfaceTheSameRunDrawsNothing) {
    const CountTable table = RatingTable(4);
    const RecordedRun drawn(table, Seeded());
    // Called without the third argument, so there is no callback to ask for a surface. The report
    // lines are still composed and must match those of the drawn run.
    const RunResult undrawn = RunAnalysis(table, Seeded());
    ASSERT_FALSE(undrawn.error);
    ExpectSameFit(*drawn.result.equal, *undrawn.equal);
    ExpectSameFit(*drawn.result.unequal, *undrawn.unequal);
    EXPECT_EQ(drawn.result.unequalReport->criterionLines, undrawn.unequalReport->criterionLines);
}

// Fails the fit it serves at its first progress line, as an arithmetic fault would.
class FaultingHost : public QuietHost {
public:
    void ShowProgressLine(const std::string&) override { throw OverflowError(); }
};

// Runs each test below once per schedule, so that a fault is met both with the fits in turn and
// with the fits side by side.
class ArithmeticFault : public ::testing::TestWithParam<FitSchedule> {};

// The minimiser's fault is made good by the other way to the maximum, which
// is the same maximum the minimiser reaches without the fault.
TEST_P(ArithmeticFault, InAFitIsMadeGoodByTheOtherWayToTheSameMaximum) {
    FaultingHost faulting;
    RunSettings settings = Seeded(GetParam());
    // Only the unequal-variance fit gets the faulting host. The settings hold a plain pointer to
    // it, so the host is declared first and outlives the run.
    settings.unequal.host = &faulting;
    const RecordedRun run(RatingTable(5), settings);
    const RunResult undisturbed = RunAnalysis(RatingTable(5), Seeded(GetParam()));
    ASSERT_FALSE(run.result.error);
    ASSERT_TRUE(run.result.unequal);
    EXPECT_TRUE(run.result.unequal->otherWay);
    EXPECT_TRUE(run.result.unequal->polished());
    // A tolerance here where other tests ask for equality: the two runs reach the maximum by
    // different ways and may differ in the last digits.
    EXPECT_NEAR(run.result.unequal->muS, undisturbed.unequal->muS, 1e-12L);
    EXPECT_NEAR(run.result.unequal->sigmaS, undisturbed.unequal->sigmaS, 1e-12L);
    for (std::size_t i = 0; i < undisturbed.unequal->lambda.size(); ++i) {
        EXPECT_NEAR(run.result.unequal->lambda[i], undisturbed.unequal->lambda[i], 1e-12L) << i;
    }
    // The text in brackets comes from the error that the host threw, so the sentence also shows
    // that the cause is passed on. It has to be the last warning of the run.
    EXPECT_EQ(run.result.warnings.back(),
              "Unequal variance: The minimiser did not reach the maximum (Floating point overflow); it was reached "
              "by trust-region Newton steps from the rows' deviates.");
    EXPECT_GE(run.TextStarting("mu_s    = "), 0);
}

// Where the table has no maximum either, the search after the fault names
// the class and the estimate is the same point as on the way without the
// minimiser: the run goes on and draws both fits.
TEST_P(ArithmeticFault, InAFitWithoutAMaximumEndsAsWithoutTheMinimiser) {
    struct Case {
        const char* name;
        CountTable table;
        bool faultInEqual;
        std::string warning;
    };
    // In the first table the false-alarm rates are 0.5, 0.2 and 0.3 against hit rates of 0.5, 0.6
    // and 0.5. In the second they are 0 and 0.4 against 0.4 and 1, so each row has one empty cell.
    // faultInEqual puts the fault into the fit whose warning is expected.
    const Case cases[] = {
        // The hit rates barely change while the false-alarm rates do: the
        // ROC flattens without end as sigma_s grows.
        {"flattening", TableOf({{10, 10, 10, 10}, {20, 80, 60, 40}, {30, 70, 50, 50}}), false,
         "Unequal variance: The likelihood has no maximum (sigma_s grows without bound); the estimates are a "
         "point on the way to its supremum."},
        // No false alarms in row 1, no misses in row 2: mu_s runs off to fit both.
        {"separated", TableOf({{0, 50, 20, 30}, {20, 30, 50, 0}}), true,
         "Equal variance: The likelihood has no maximum: mu_s runs off to fit the zero cells of rows 1 and 2 "
         "exactly (the rates are separated); the estimates are where the search stopped."},
    };
    for (const Case& c : cases) {
        FaultingHost faulting;
        RunSettings settings = Seeded(GetParam());
        (c.faultInEqual ? settings.equal : settings.unequal).host = &faulting;
        const RecordedRun run(c.table, settings);
        RunSettings direct = Seeded(GetParam());
        // Both fits skip the minimiser in this run, and its host is the default one, so no fault
        // is thrown.
        direct.equal.way = direct.unequal.way = FitWay::Direct;
        const RunResult withoutMinimiser = RunAnalysis(c.table, direct);
        ASSERT_FALSE(run.result.error) << c.name << ": " << run.result.error->message;
        ASSERT_TRUE(run.result.equal && run.result.unequal) << c.name;
        for (const std::vector<std::string>& warnings :
             {English(run.result.warnings), English(withoutMinimiser.warnings)}) {
            // The warning may stand anywhere in the list, since the other model can add sentences
            // of its own.
            EXPECT_NE(std::find(warnings.begin(), warnings.end(), c.warning), warnings.end()) << c.name;
        }
        EXPECT_GE(run.TextStarting("mu_s(e)    = "), 0) << c.name;
        EXPECT_GE(run.TextStarting("mu_s    = "), 0) << c.name;
    }
}

// The generator ends the test names in InOrder or Concurrent instead of 0 or 1. GoogleTest accepts
// only letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Schedules, ArithmeticFault, ::testing::Values(FitSchedule::InOrder, FitSchedule::Concurrent),
                         [](const ::testing::TestParamInfo<FitSchedule>& info) { return ScheduleName(info.param); });

// Starts a whole second run on another table from inside the first run's
// fit, as a user pressing the button again while the window pumps messages.
class ReenteringHost : public QuietHost {
public:
    // The flag is set before the inner run starts, so later calls from the same fit return at once
    // and only one inner run is made. The inner run takes fresh settings without this host and so
    // cannot come back here.
    void ProcessMessages() override {
        if (nested) return;
        nested = true;
        inner = RunAnalysis(TableOf({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 9, 9, 1}}), Seeded());
    }
    bool nested = false;
    RunResult inner;
};

TEST(AnalysisRun, ASecondRunDuringAFitLeavesTheFirstRunsDataAlone) {
    const CountTable table = RatingTable(6);
    const RecordedRun undisturbed(table, Seeded());
    ReenteringHost reentering;
    RunSettings settings = Seeded();
    // The inner run falls inside the equal-variance fit, with the unequal-variance fit still to
    // come. Anything the runs shared, such as the table's data or the random numbers, would
    // therefore show in one of the two comparisons at the end.
    settings.equal.host = &reentering;
    const RecordedRun disturbed(table, settings);
    // Without this check the test would also pass if the fit never called ProcessMessages and no
    // second run took place.
    ASSERT_TRUE(reentering.nested);
    EXPECT_FALSE(reentering.inner.error);
    // Three rows are the inner table's own; the outer one has six.
    EXPECT_EQ(reentering.inner.data.NData, 3);
    ExpectSameFit(*undisturbed.result.equal, *disturbed.result.equal);
    ExpectSameFit(*undisturbed.result.unequal, *disturbed.result.unequal);
}

}  // namespace
}  // namespace quillon
