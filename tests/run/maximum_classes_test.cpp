// Every table gets its answer: the maximum wherever it exists (checked by a
// vanishing gradient and a positive definite Hessian at the reported point),
// and where it does not, the sentence that names the cause.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/positive_definite_factor.h"
#include "analysis/run/analysis_run.h"
#include "count_tables.h"
#include "tests/support/named_case.h"

namespace quillon {
namespace {

using testing::TableOf;

constexpr Real kInfinity = std::numeric_limits<Real>::infinity();

// What one model's fit should come to; no kind: the fit ends without
// estimates (the run's error says why).
struct ModelExpectation {
    std::optional<MaximumKind> kind;
    std::string sentence;  // found in the model's warnings or the run's error; empty: none expected
};

struct ClassCase : test::NamedCase {
    CountTable table;
    ModelExpectation equal;
    ModelExpectation unequal;
};

const ModelExpectation kInterior{MaximumKind::Interior, ""};
const ModelExpectation kReachedOtherWay{MaximumKind::Interior, "it was reached by trust-region Newton steps"};
const ModelExpectation kOneRowRidge{MaximumKind::Ridge, "(more parameters than the rates determine)"};

const ClassCase kCases[] = {
    // The minimiser's line searches run off to overflow on these; their maxima are inside.
    {"OverflowOnFourOrdinaryRows",
     TableOf({{70, 167, 180, 106}, {47, 152, 133, 106}, {3, 258, 23, 131}, {48, 218, 71, 55}}), kInterior,
     kReachedOtherWay},
    {"OverflowOnTwoOrdinaryRows", TableOf({{125, 40, 197, 162}, {91, 105, 142, 169}}), kInterior, kReachedOtherWay},
    // The hit rates stay put while the false-alarm rates change: the ROC flattens without end.
    {"FlatteningRoc", TableOf({{10, 10, 10, 10}, {20, 80, 60, 40}, {30, 70, 50, 50}}), kInterior,
     {MaximumKind::SigmaUnbounded, "Unequal variance: The likelihood has no maximum (sigma_s grows without bound)"}},
    // Chance level: mu_s = 0 and a line through the origin.
    {"ChanceLevel", TableOf({{25, 25, 25, 25}, {30, 20, 30, 20}}), kInterior, kInterior},
    {"ChanceLevelOneRow", TableOf({{1, 1, 1, 1}}), kInterior, kOneRowRidge},
    {"ChanceLevelOneLargerRow", TableOf({{10, 10, 20, 20}}), kInterior, kOneRowRidge},
    // Row 1 has no YES answers: its criterion at +∞, the rest fitted.
    {"RowWithoutYes", TableOf({{0, 50, 0, 20}, {20, 80, 60, 40}, {10, 90, 45, 55}}),
     {MaximumKind::Interior, "Row 1 has no YES answers"}, {MaximumKind::Interior, "Row 1 has no YES answers"}},
    // Extreme but valid counts.
    {"HundredMillionFalseAlarms", TableOf({{100000000, 80, 60, 40}}), kInterior, kOneRowRidge},
    {"TenMillionFalseAlarms", TableOf({{10000000, 80, 60, 40}}), kInterior, kOneRowRidge},
    {"LargestCount", TableOf({{2147483647, 80, 60, 40}}), kInterior, kOneRowRidge},
    // Identical rows: one point in the ROC, every line through it fits.
    {"IdenticalRows", TableOf({{20, 80, 60, 40}, {20, 80, 60, 40}, {20, 80, 60, 40}}), kInterior,
     {MaximumKind::Ridge, "every row has the same rates"}},
    // The steepest ROC the model allows: sigma_s on its floor.
    {"SigmaOnItsFloor", TableOf({{49, 66, 73, 14}, {15, 20, 4, 1}}), kInterior,
     {MaximumKind::SigmaAtFloor, "sigma_s falls to its floor 0.001"}},
    // A maximum inside (sigma_s = 2.08) lies below the floor's; once both
    // ways reported it.
    {"FloorAboveInterior", TableOf({{155, 26, 64, 0}, {45, 96, 146, 1}, {13, 18, 32, 1}}), kInterior,
     {MaximumKind::SigmaAtFloor, "sigma_s falls to its floor 0.001"}},
    // The likelihood rises both ways, higher towards the floor (63.150)
    // than as sigma_s grows (64.366).
    {"FloorAboveTheGrowingSigma", TableOf({{12, 10, 6, 15}, {7, 9, 18, 17}}), kInterior,
     {MaximumKind::SigmaAtFloor, "sigma_s falls to its floor 0.001"}},
    // The rows lie on both sides of a vertical line: flat to rounding all the
    // way down to the floor, rising towards it.
    {"FlatDownToTheFloor", TableOf({{25, 2, 77, 0}, {24, 3, 77, 0}, {1, 26, 0, 77}}), kInterior,
     {MaximumKind::SigmaAtFloor, "sigma_s falls to its floor 0.001"}},
    // Row 1 goes to its limit; row 2 alone has every Signal trial YES.
    {"SeparatedOnceARowGoes", TableOf({{0, 50, 0, 50}, {30, 20, 50, 0}}),
     {MaximumKind::Separation, "mu_s runs off to fit the zero cells of row 2 exactly"},
     {MaximumKind::Separation, "mu_s runs off to fit the zero cells of row 2 exactly"}},
    {"EverySignalTrialYes", TableOf({{30, 20, 50, 0}, {20, 30, 40, 0}}),
     {MaximumKind::Separation, "Every Signal trial was answered YES"},
     {MaximumKind::Separation, "Every Signal trial was answered YES"}},
    // No false alarms in row 1, no misses in row 2: mu_s runs off to fit both.
    {"Separation", TableOf({{0, 50, 20, 30}, {20, 30, 50, 0}}),
     {MaximumKind::Separation, "mu_s runs off to fit the zero cells of rows 1 and 2 exactly"},
     {MaximumKind::Separation, "mu_s runs off to fit the zero cells of rows 1 and 2 exactly"}},
};

class MaximumClasses : public ::testing::TestWithParam<ClassCase> {};

bool HasSentence(const RunResult& result, const std::string& sentence) {
    for (const std::string& warning : English(result.warnings)) {
        if (warning.find(sentence) != std::string::npos) return true;
    }
    return result.error && result.error->message.find(sentence) != std::string::npos;
}

// At a maximum the gradient vanishes and the Hessian is positive definite,
// both on the parameters that have a finite estimate (less sigma_s on its
// floor, where the maximum lies on the edge).
void ExpectMaximum(const FitData& data, BinormalVariant variant, const FitOutcome& fit) {
    const YesNoObjective objective(data, variant);
    const std::optional<Expansion> e = objective.expand(fit.x);
    ASSERT_TRUE(e);
    std::vector<int> moving;
    for (int j : objective.boundedParameters()) {
        if (!(objective.sigmaAtFloor(fit.x) && j == 2)) moving.push_back(j);
    }
    // Where the likelihood is flat to rounding (rows on both sides of a line
    // on the floor), the terms themselves are far below the value's last
    // digit: a slope that small moves nothing.
    const Real flat = 1e-20L * (1.0L + std::fabs(e->value));
    for (int j : moving) {
        EXPECT_LE(std::fabs(e->gradient[j]), 1e-9L * e->gradientScale[j] + flat) << "component " << j;
    }
    EXPECT_TRUE(PositiveDefiniteFactor::Of(e->hessian, moving));
}

void ExpectModel(const RunResult& result, BinormalVariant variant, const ModelExpectation& expected) {
    const std::optional<FitOutcome>& fit = variant == BinormalVariant::Equal ? result.equal : result.unequal;
    if (!expected.sentence.empty()) {
        EXPECT_TRUE(HasSentence(result, expected.sentence)) << expected.sentence;
    }
    if (!expected.kind) {
        EXPECT_FALSE(fit);
        return;
    }
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->kind, *expected.kind);
    const bool maximum = fit->kind == MaximumKind::Interior || fit->kind == MaximumKind::SigmaAtFloor;
    if (maximum) ExpectMaximum(result.data, variant, *fit);
}

TEST_P(MaximumClasses, EndsWithTheMaximumOrSaysWhyThereIsNone) {
    RunSettings settings;
    settings.equal.seed = 1;
    settings.unequal.seed = 1;
    const RunResult result = RunAnalysis(GetParam().table, settings);
    ExpectModel(result, BinormalVariant::Equal, GetParam().equal);
    if (GetParam().equal.kind) ExpectModel(result, BinormalVariant::Unequal, GetParam().unequal);
}

INSTANTIATE_TEST_SUITE_P(Tables, MaximumClasses, ::testing::ValuesIn(kCases),
                         test::CaseName{});

RunResult SeededRun(const CountTable& table) {
    RunSettings settings;
    settings.equal.seed = 1;
    settings.unequal.seed = 1;
    return RunAnalysis(table, settings);
}

// The maximum of the first table above, as independent fits give it.
TEST(MaximumClasses, TheOtherWayReachesTheIndependentFitsMaximum) {
    const RunResult result =
        SeededRun(TableOf({{70, 167, 180, 106}, {47, 152, 133, 106}, {3, 258, 23, 131}, {48, 218, 71, 55}}));
    ASSERT_TRUE(result.unequal);
    EXPECT_TRUE(result.unequal->otherWay);
    EXPECT_NEAR(result.unequal->muS, 0.975993L, 5e-7L);
    EXPECT_NEAR(result.unequal->sigmaS, 1.284474L, 5e-7L);
    EXPECT_NEAR(result.unequal->negLogLik, 899.0040993L, 5e-8L);
}

// A table at chance level is drawn: both fits and their reports, the line
// through the origin (mu_s 0 to the rounding of the polish's last step).
TEST(MaximumClasses, ChanceLevelIsFittedAndDrawn) {
    const RunResult result = SeededRun(TableOf({{25, 25, 25, 25}, {30, 20, 30, 20}}));
    ASSERT_FALSE(result.error);
    EXPECT_NEAR(result.equal->muS, 0.0L, 1e-30L);
    EXPECT_TRUE(result.equalReport && result.unequalReport);
}

// Nineteen identical rows stop the minimiser's decomposition; the run still
// fits the equal-variance model, then meets the unequal-variance model's
// limit of 18 rows.
TEST(MaximumClasses, TheDecompositionsStopIsMadeGood) {
    const RunResult result = SeededRun(CountTable(19, CountRow{"20", "80", "60", "40"}));
    ASSERT_TRUE(result.equal);
    EXPECT_TRUE(result.equal->otherWay);
    EXPECT_TRUE(result.equal->polished());
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->kind, RunErrorKind::TooManyRows);
}

// The row without YES answers gets its criterion at +∞ in the report too.
TEST(MaximumClasses, ACriterionAtItsLimitIsReportedAsInfinite) {
    const RunResult result = SeededRun(TableOf({{0, 50, 0, 20}, {20, 80, 60, 40}, {10, 90, 45, 55}}));
    ASSERT_TRUE(result.equal && result.equalReport);
    EXPECT_EQ(result.equal->lambda[0], kInfinity);
    EXPECT_EQ(result.equalReport->criterionLines.at(0), "Lambda[1] = INF");
}

}  // namespace
}  // namespace quillon
