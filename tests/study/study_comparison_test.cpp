#include "analysis/study/study_comparison.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>
#include <vector>

#include "analysis/rating/rating_fit.h"
#include "analysis/rating/rating_table.h"
#include "analysis/run/model_fit.h"
#include "analysis/run/table_reading.h"
#include "analysis/study/study_error.h"
#include "minimiser/quiet_host.h"
#include "tests/support/named_case.h"

namespace quillon {
namespace {

using Rows = std::vector<std::array<int, 4>>;

// The cells are text because CompareConditions reads and checks them itself; the refusal of the
// cell "x" below rests on that.
CountTable Counts(const Rows& rows) {
    CountTable table;
    for (const auto& row : rows) {
        table.push_back({std::to_string(row[0]), std::to_string(row[1]), std::to_string(row[2]), std::to_string(row[3])});
    }
    return table;
}

std::vector<StudyTable> Study(const std::vector<Rows>& conditions) {
    std::vector<StudyTable> tables;
    // The names count from 1 while the estimates are indexed from 0, so "c1" goes with
    // estimates[0]. The test of the ridge looks for that name in a note.
    for (std::size_t k = 0; k < conditions.size(); ++k) tables.push_back({"c" + std::to_string(k + 1), Counts(conditions[k])});
    return tables;
}

// The first two and the last two cells of a row each sum to 100, and the first and third cells
// rise from row to row. This lets kEasy pass as rating data in the refusal cases too.
const Rows kEasy{{26, 74, 66, 34}, {38, 62, 84, 16}, {57, 43, 94, 6}};
const Rows kHard{{12, 88, 43, 57}, {30, 70, 60, 40}, {50, 50, 81, 19}};

// The models of a comparison, most general first, with their variance.
std::vector<std::pair<BinormalVariant, const JointModelFit*>> Models(const StudyComparison& c) {
    // The pointers refer into the comparison, which must outlive the list. The common-sigma_s
    // model is optional and dereferenced unasked, so it must be present; equal variance has no
    // such model, as its sigma_s is not free.
    return {{BinormalVariant::Equal, &c.equal.separate},
            {BinormalVariant::Equal, &c.equal.common},
            {BinormalVariant::Unequal, &c.unequal.separate},
            {BinormalVariant::Unequal, &*c.unequal.commonSigma},
            {BinormalVariant::Unequal, &c.unequal.common}};
}

// GoogleTest's EXPECT_NEAR compares in double; these compare in long double.
void ExpectWithin(Real actual, Real expected, Real tolerance, const char* what) {
    EXPECT_LE(std::fabs(actual - expected), tolerance)
        << what << ": " << std::setprecision(21) << actual << " against " << expected;
}

// Values from tests/study/joint_reference.py (mpmath, 50 digits, an
// independent maximisation of each joint likelihood as a whole).
TEST(StudyComparison, JointMaximaAgreeWithAnIndependentMaximisation) {
    const StudyComparison c = CompareConditions(Study({kEasy, kHard}), CompareSettings{});
    constexpr Real kTolerance = 1e-15L;  // relative, about ten units of the last place
    ExpectWithin(*c.equal.separate.negLogLik, 675.177821912543134026722561794L, 675.0L * kTolerance, "equal separate");
    ExpectWithin(*c.equal.common.negLogLik, 677.521975707059954528646447246L, 677.0L * kTolerance, "equal common");
    ExpectWithin(*c.unequal.separate.negLogLik, 674.480662218048544436194004768L, 674.0L * kTolerance,
                 "unequal separate");
    ExpectWithin(*c.unequal.commonSigma->negLogLik, 675.08973233394390869296151006L, 675.0L * kTolerance,
                 "unequal common sigma");
    ExpectWithin(*c.unequal.common.negLogLik, 676.66531036158376795832004229L, 676.0L * kTolerance, "unequal common");
    // The estimates to 1e-12, as every fit's.
    constexpr Real kEstimateTolerance = 1e-12L;
    ExpectWithin(c.equal.common.estimates[0].muS, 1.044910534135556107632795L, kEstimateTolerance, "equal common mu_s");
    ExpectWithin(c.unequal.commonSigma->estimates[0].muS, 1.152723562878339534004863L, kEstimateTolerance,
                 "common sigma mu_s 1");
    ExpectWithin(c.unequal.commonSigma->estimates[1].muS, 0.8490738635382794602279952L, kEstimateTolerance,
                 "common sigma mu_s 2");
    ExpectWithin(c.unequal.commonSigma->estimates[1].sigmaS, 0.9193860491316728068012659L, kEstimateTolerance,
                 "common sigma sigma_s");
    ExpectWithin(c.unequal.common.estimates[1].muS, 0.9136215711869879905441124L, kEstimateTolerance, "common mu_s");
    ExpectWithin(c.unequal.common.estimates[0].sigmaS, 0.7864820033632821109916031L, kEstimateTolerance,
                 "common sigma_s");
}

TEST(StudyComparison, SeparateModelIsTheSumOfTheTablesOwnFitsToTheBit) {
    const std::vector<StudyTable> tables = Study({kEasy, kHard});
    const StudyComparison c = CompareConditions(tables, CompareSettings{});
    for (const BinormalVariant variant : {BinormalVariant::Equal, BinormalVariant::Unequal}) {
        // Adds the tables in the order of the study, since a floating-point sum can depend on the
        // order.
        Real sum = 0.0L;
        for (const StudyTable& table : tables) {
            FitData data;
            ReadCountTable(table.counts, data);
            QuietHost host;
            // Equality to the bit needs the same path as the comparison takes: the same start
            // vector and the direct way of fitting. Another start could end at a maximum that
            // differs in its last digits.
            sum += RunFit(data, variant, StartVector(variant, data.NData), host, 0, FitWay::Direct).polish.value;
        }
        const JointModelFit& separate = variant == BinormalVariant::Equal ? c.equal.separate : c.unequal.separate;
        EXPECT_EQ(*separate.negLogLik, sum) << VarianceKey(variant);
    }
}

TEST(StudyComparison, TwoCopiesOfOneTableShareTheirMaximum) {
    const StudyComparison c = CompareConditions(Study({kEasy, kEasy}), CompareSettings{});
    for (const NestedModelTest& test : c.tests) {
        ASSERT_TRUE(test.statistic) << test.note;
        // Sharing parameters costs nothing when the tables are the same, so the statistic is 0 but
        // for the rounding of two separate maximisations.
        EXPECT_LE(*test.statistic, 1e-9L) << JointModelKey(test.from) << " to " << JointModelKey(test.to);
    }
    for (const auto& [variant, model] : Models(c)) {
        EXPECT_NEAR(model->estimates[0].muS, model->estimates[1].muS, 1e-12L) << JointModelKey(model->name);
        EXPECT_NEAR(model->estimates[0].sigmaS, model->estimates[1].sigmaS, 1e-12L) << JointModelKey(model->name);
    }
    // Two copies double the likelihood's logarithm without moving its maximum, so the shared
    // estimates are those of one table alone.
    EXPECT_NEAR(c.equal.common.estimates[0].muS, c.equal.separate.estimates[0].muS, 1e-12L);
    EXPECT_NEAR(c.unequal.common.estimates[0].muS, c.unequal.separate.estimates[0].muS, 1e-12L);
    EXPECT_NEAR(c.unequal.common.estimates[0].sigmaS, c.unequal.separate.estimates[0].sigmaS, 1e-12L);
    for (const ConditionDifference& d : c.unequal.differences) {
        // Exact, because both conditions run the same fit on the same counts, and equal numbers
        // subtract to 0.
        EXPECT_EQ(d.value, 0.0L);
        ASSERT_TRUE(d.interval && d.interval->lower && d.interval->upper) << DifferenceKey(d.quantity);
        // Swapping two equal conditions changes only the sign of a difference, so the interval
        // must lie evenly around 0. The tolerance leaves room for the error with which the two
        // ends are found.
        EXPECT_NEAR(*d.interval->lower, -*d.interval->upper, 1e-6L) << DifferenceKey(d.quantity);
    }
}

// The ends of the differences' 95 % intervals from joint_reference.py: each
// the root of the profile deviance, its points maximised with the
// difference held.
struct DifferenceCase : test::NamedCase {
    BinormalVariant variant;
    DifferenceQuantity quantity;
    // The ends belong to the second condition less the first. kHard has the smaller mu_s, so these
    // intervals lean to the negative side.
    Real lower;
    Real upper;
};

class DifferenceIntervals : public ::testing::TestWithParam<DifferenceCase> {};

TEST_P(DifferenceIntervals, EndsAgreeWithAnIndependentProfile) {
    const DifferenceCase& expected = GetParam();
    // Computed once and read by each of the cases, as the profiles cost many fits and the result
    // is const.
    static const StudyComparison c = CompareConditions(Study({kEasy, kHard}), CompareSettings{});
    const VarianceComparison& v = expected.variant == BinormalVariant::Equal ? c.equal : c.unequal;
    // Points into the static comparison and so stays valid. Still being null after the loop means
    // that the quantity has no difference, which the ASSERT reports before it is used.
    const ConditionDifference* found = nullptr;
    for (const ConditionDifference& d : v.differences) {
        if (d.quantity == expected.quantity) found = &d;
    }
    ASSERT_NE(found, nullptr);
    // An index from 0: this is the second condition, compared with the first.
    EXPECT_EQ(found->condition, 1);
    ASSERT_TRUE(found->interval && found->interval->lower && found->interval->upper);
    // Each end is found to 1e-7 (kProfileEndTolerance).
    EXPECT_NEAR(*found->interval->lower, expected.lower, 1e-7L);
    EXPECT_NEAR(*found->interval->upper, expected.upper, 1e-7L);
}

// Under equal variance mu_s stands for d_a as well, since with sigma_s = 1 the two are equal. That
// interval leaves out 0, while the three under unequal variance contain it.
INSTANTIATE_TEST_SUITE_P(
    StudyComparison, DifferenceIntervals,
    ::testing::Values(
        DifferenceCase{{"equal_mu_s"}, BinormalVariant::Equal, DifferenceQuantity::MuS,
                       -0.6647036611820055491701252L, -0.03298610456717416901677164L},
        DifferenceCase{{"unequal_mu_s"}, BinormalVariant::Unequal, DifferenceQuantity::MuS, -0.6843271089460679642545478L,
                       0.463271117155130543492536L},
        DifferenceCase{{"unequal_d_a"}, BinormalVariant::Unequal, DifferenceQuantity::DA, -0.6275102364018405860952104L,
                       0.1653819286317754255199132L},
        DifferenceCase{{"unequal_az"}, BinormalVariant::Unequal, DifferenceQuantity::Az, -0.1355247842867568109333722L,
                       0.03809664185646747077831478L}),
    test::CaseName());

// Pairs and triples of tables, realistic and awkward: zero cells, chance
// level, rows at 0 or 1, tiny and huge counts, one row.
struct StudyCase : test::NamedCase {
    // Plain rows, so that a case stays readable; the test turns them into named tables with Study.
    std::vector<Rows> conditions;
};

class NestedModels : public ::testing::TestWithParam<StudyCase> {};

// A restricted model is the general one with fewer parameters free: its
// maximum can never be higher.
TEST_P(NestedModels, ARestrictedModelIsNeverMoreLikely) {
    const StudyComparison c = CompareConditions(Study(GetParam().conditions), CompareSettings{});
    const auto higherOrEqual = [](const JointModelFit& restricted, const JointModelFit& general) {
        // Without a maximum on both sides there is no likelihood to compare. The awkward tables
        // may lead here, and the pair is then passed over.
        if (!restricted.hasMaximum() || !general.hasMaximum()) return;
        // The values are negative logarithms, so less likely means greater. The slack is relative,
        // about 7e-10 at 675, because huge counts make huge values with rounding to match.
        EXPECT_GE(*restricted.negLogLik, *general.negLogLik - 1e-12L * *general.negLogLik)
            << JointModelKey(restricted.name) << " against " << JointModelKey(general.name);
    };
    higherOrEqual(c.equal.common, c.equal.separate);
    higherOrEqual(*c.unequal.commonSigma, c.unequal.separate);
    higherOrEqual(c.unequal.common, *c.unequal.commonSigma);
    // Equal variance is unequal variance with every sigma_s held at 1.
    higherOrEqual(c.equal.separate, c.unequal.separate);
    higherOrEqual(c.equal.common, c.unequal.common);
    for (const NestedModelTest& test : c.tests) {
        if (!test.statistic) continue;
        // No slack here: a difference that rounding takes just below 0 must not reach the
        // statistic, nor push p out of its range.
        EXPECT_GE(*test.statistic, 0.0L);
        EXPECT_TRUE(*test.p >= 0.0L && *test.p <= 1.0L);
    }
}

// In "zero_cells" one rate is 0 and another 1, where a normal quantile is infinite. In
// "chance_level" signal and noise have the same counts, so mu_s is 0. The huge counts have ten
// million trials in each pair of cells, and the last case joins tables of three and five rows.
INSTANTIATE_TEST_SUITE_P(
    StudyComparison, NestedModels,
    ::testing::Values(
        StudyCase{{"realistic_pair"}, {kEasy, kHard}},
        StudyCase{{"three_conditions"}, {kEasy, kHard, {{5, 95, 30, 70}, {20, 80, 55, 45}, {45, 55, 80, 20}}}},
        StudyCase{{"zero_cells"}, {{{0, 50, 12, 38}, {6, 44, 31, 19}, {22, 28, 50, 0}}, kHard}},
        StudyCase{{"chance_level"}, {{{20, 80, 20, 80}, {50, 50, 50, 50}, {80, 20, 80, 20}}, kEasy}},
        StudyCase{{"tiny_counts"}, {{{1, 4, 3, 2}, {2, 3, 4, 1}, {3, 2, 5, 1}}, {{0, 5, 2, 3}, {2, 3, 3, 2}}}},
        StudyCase{{"huge_counts"},
                  {{{2600000, 7400000, 6600000, 3400000}, {5700000, 4300000, 9400000, 600000}},
                   {{1200000, 8800000, 4300000, 5700000}, {5000000, 5000000, 8100000, 1900000}}}},
        StudyCase{{"different_row_counts"},
                  {kEasy, {{3, 97, 20, 80}, {10, 90, 35, 65}, {25, 75, 60, 40}, {45, 55, 75, 25}, {70, 30, 92, 8}}}}),
    test::CaseName());

struct SizeCase : test::NamedCase {
    BinormalVariant variant;
    JointModelName model;
    // Criteria plus free signal parameters over the three conditions together, with a shared one
    // counted once.
    int parameters;
};

class ModelSizes : public ::testing::TestWithParam<SizeCase> {};

// Three conditions of three, four and five rows: 12 criteria, 24 rates.
TEST_P(ModelSizes, CountTheCriteriaAndTheSharedParametersOnce) {
    static const StudyComparison c = CompareConditions(
        Study({kEasy, {{3, 97, 20, 80}, {10, 90, 35, 65}, {25, 75, 60, 40}, {45, 55, 75, 25}},
               {{3, 97, 20, 80}, {10, 90, 35, 65}, {25, 75, 60, 40}, {45, 55, 75, 25}, {70, 30, 92, 8}}}),
        CompareSettings{});
    const SizeCase& expected = GetParam();
    for (const auto& [variant, model] : Models(c)) {
        // Picks the one model of the case; variance and name are both needed, since both variances
        // have a separate and a common model.
        if (variant != expected.variant || model->name != expected.model) continue;
        EXPECT_EQ(model->parameters, expected.parameters);
        // Twelve rows give two rates each. The unequal separate model, for example, leaves 24 - 18
        // = 6.
        EXPECT_EQ(model->df, 24 - expected.parameters);
        ASSERT_TRUE(model->hasMaximum());
        // Exact equality can be asked for, since doubling does not round and a single addition
        // remains.
        EXPECT_EQ(*model->aic, 2.0L * *model->negLogLik + 2.0L * expected.parameters);
        // One entry per condition, also where the model shares its parameters.
        EXPECT_EQ(model->estimates.size(), 3u);
    }
}

// To the 12 criteria come three mu_s (15) or one (13) under equal variance. Under unequal variance
// they are joined by three of both parameters (18), three mu_s and one sigma_s (16), or one of
// each (14).
INSTANTIATE_TEST_SUITE_P(StudyComparison, ModelSizes,
                         ::testing::Values(SizeCase{{"equal_separate"}, BinormalVariant::Equal,
                                                    JointModelName::Separate, 15},
                                           SizeCase{{"equal_common"}, BinormalVariant::Equal, JointModelName::Common,
                                                    13},
                                           SizeCase{{"unequal_separate"}, BinormalVariant::Unequal,
                                                    JointModelName::Separate, 18},
                                           SizeCase{{"unequal_common_sigma"}, BinormalVariant::Unequal,
                                                    JointModelName::CommonSigma, 16},
                                           SizeCase{{"unequal_common"}, BinormalVariant::Unequal,
                                                    JointModelName::Common, 14}),
                         test::CaseName());

TEST(StudyComparison, TestsCountTheParametersTheRestrictionTakes) {
    const StudyComparison c = CompareConditions(Study({kEasy, kHard, kEasy}), CompareSettings{});
    ASSERT_EQ(c.tests.size(), 4u);
    // In the order of the tests. Going from three values to one frees 2 degrees of freedom: mu_s
    // under equal variance, then sigma_s, then mu_s under unequal variance. The last test takes
    // both steps at once, so 2 + 2 = 4.
    const int expectedDf[] = {2, 2, 2, 4};
    for (std::size_t i = 0; i < c.tests.size(); ++i) EXPECT_EQ(c.tests[i].df, expectedDf[i]);
    EXPECT_EQ(c.unequal.differences.size(), 6u);  // mu_s, d_a and Az of conditions 2 and 3
}

// One row per condition: the unequal-variance model has more parameters
// than rates, a ridge; the equal-variance one fits each row exactly.
// Whether a note names the condition.
bool Names(const JointModelFit& model, const std::string& text) {
    for (const std::string& note : model.notes) {
        if (note.find(text) != std::string::npos) return true;
    }
    return false;
}

// Two tables of one row each: no unequal-variance model of either table
// alone is identifiable, and the two rows fall from left to right (the
// second has more false alarms and fewer hits), so the common line's
// slope 1/sigma_s falls towards 0 as its likelihood rises. The whole-vector
// maximisation (scipy, several starts) agrees: -log L 247.4976 at
// sigma_s = 5e4 and still falling.
TEST(StudyComparison, EachJointModelIsJudgedOnItsOwnLikelihood) {
    const StudyComparison c = CompareConditions(Study({{{20, 80, 60, 40}}, {{30, 70, 55, 45}}}), CompareSettings{});
    EXPECT_EQ(c.unequal.kinds[0], MaximumKind::Ridge);
    EXPECT_FALSE(c.unequal.separate.hasMaximum());
    EXPECT_EQ(c.unequal.separate.kind, MaximumKind::Ridge);
    EXPECT_TRUE(Names(c.unequal.separate, "\"c1\" has no maximum of its own: it is flat along a ridge of maxima (ridge)"));
    EXPECT_TRUE(c.unequal.separate.estimates.empty());
    EXPECT_TRUE(c.unequal.differences.empty());
    // Five parameters for four rates: each table fits exactly at every shared sigma_s.
    EXPECT_EQ(c.unequal.commonSigma->kind, MaximumKind::Ridge);
    EXPECT_FALSE(c.unequal.commonSigma->hasMaximum());
    EXPECT_EQ(c.unequal.common.kind, MaximumKind::SigmaUnbounded);
    EXPECT_FALSE(c.unequal.common.hasMaximum());
    EXPECT_TRUE(Names(c.unequal.common, "the shared sigma_s grows without bound"));
    for (const auto& [variant, model] : Models(c)) EXPECT_FALSE(model->searchFailed) << JointModelKey(model->name);
    EXPECT_TRUE(FailedSearches(c).empty());
    for (const NestedModelTest& test : c.tests) {
        if (test.variant == BinormalVariant::Equal) {
            EXPECT_TRUE(test.statistic);
        } else {
            EXPECT_FALSE(test.statistic);
            EXPECT_FALSE(test.p);
            EXPECT_NE(test.note.find("model has no maximum ("), std::string::npos) << test.note;
        }
    }
    EXPECT_TRUE(c.equal.common.hasMaximum());
}

// A first condition of one row has no unequal-variance maximum of its own,
// yet with sigma_s shared (or sigma_s and mu_s) the joint models have one:
// values from the whole-vector maximisation (scipy, L-BFGS-B from eight
// starts, Newton polish; smallest Hessian eigenvalues 9.42 and 20.1).
TEST(StudyComparison, SharingSigmaMakesAOneRowConditionIdentifiable) {
    const StudyComparison c = CompareConditions(Study({{{40, 60, 75, 25}}, kEasy, kHard}), CompareSettings{});
    EXPECT_EQ(c.unequal.kinds[0], MaximumKind::Ridge);
    EXPECT_FALSE(c.unequal.separate.hasMaximum());
    constexpr Real kTolerance = 1e-7L;
    ASSERT_TRUE(c.unequal.commonSigma->hasMaximum()) << c.unequal.commonSigma->notes.front();
    ASSERT_TRUE(c.unequal.common.hasMaximum()) << c.unequal.common.notes.front();
    EXPECT_EQ(c.unequal.commonSigma->kind, MaximumKind::Interior);
    ExpectWithin(*c.unequal.commonSigma->negLogLik, 798.624413496750L, kTolerance, "common sigma");
    ExpectWithin(*c.unequal.common.negLogLik, 800.454352796193L, kTolerance, "common");
    ExpectWithin(c.unequal.commonSigma->estimates[0].muS, 0.8734635685L, 1e-6L, "common sigma mu_s 1");
    ExpectWithin(c.unequal.commonSigma->estimates[0].sigmaS, 0.9193860474L, 1e-6L, "common sigma sigma_s");
    ExpectWithin(c.unequal.common.estimates[0].muS, 0.8994931885L, 1e-6L, "common mu_s");
    ExpectWithin(c.unequal.common.estimates[0].sigmaS, 0.7962459659L, 1e-6L, "common sigma_s");
    const NestedModelTest& tested = c.tests[2];
    ASSERT_EQ(tested.from, JointModelName::CommonSigma);
    ASSERT_TRUE(tested.statistic);
    ExpectWithin(*tested.statistic, 2.0L * (800.454352796193L - 798.624413496750L), 2e-7L, "G2");
    EXPECT_TRUE(tested.note.empty()) << tested.note;
    EXPECT_FALSE(c.tests[1].statistic);
    EXPECT_NE(c.tests[1].note.find("separate model has no maximum"), std::string::npos) << c.tests[1].note;
}

// A condition whose signal trials all said YES: its mu_s runs off whatever
// sigma_s is held at, so every model with its own mu_s has no maximum;
// sharing mu_s gives one (whole-vector maximisation: -log L 836.7785667030
// equal, 823.7127985857 unequal).
TEST(StudyComparison, ASeparatedConditionLeavesOnlyTheCommonModelsAMaximum) {
    const StudyComparison c =
        CompareConditions(Study({{{20, 80, 100, 0}, {40, 60, 100, 0}}, kEasy, kHard}), CompareSettings{});
    EXPECT_EQ(c.unequal.kinds[0], MaximumKind::Separation);
    EXPECT_EQ(c.equal.separate.kind, MaximumKind::Separation);
    EXPECT_EQ(c.unequal.commonSigma->kind, MaximumKind::Separation);
    EXPECT_EQ(c.unequal.commonSigma->causes, std::vector<std::string>{"c1"});
    EXPECT_TRUE(Names(*c.unequal.commonSigma, "mu_s of condition \"c1\" runs off"));
    ASSERT_TRUE(c.equal.common.hasMaximum());
    ASSERT_TRUE(c.unequal.common.hasMaximum());
    ExpectWithin(*c.equal.common.negLogLik, 836.7785667030L, 1e-7L, "equal common");
    ExpectWithin(*c.unequal.common.negLogLik, 823.7127985857L, 1e-7L, "unequal common");
}

// Values of the whole-vector maximisation (scipy, L-BFGS-B from several
// starts, Newton polish) for joint models the tables' own fits say little
// of: a one-row condition whose noise trials all said NO (its criterion
// runs off with its own mu_s, but a shared mu_s bounds it); and a study
// whose common model has a maximum on sigma_s's floor below the one at
// sigma_s = 33 (smallest Hessian eigenvalue 0.0015).
struct JointMaximumCase : test::NamedCase {
    std::vector<Rows> conditions;
    BinormalVariant variant;
    Real negLogLik;
    Real tolerance;
};

class JointMaximumOfHarshStudies : public ::testing::TestWithParam<JointMaximumCase> {};

TEST_P(JointMaximumOfHarshStudies, IsTheWholeVectorsMaximum) {
    const JointMaximumCase& param = GetParam();
    const StudyComparison c = CompareConditions(Study(param.conditions), CompareSettings{});
    const JointModelFit& common = param.variant == BinormalVariant::Equal ? c.equal.common : c.unequal.common;
    ASSERT_TRUE(common.hasMaximum()) << JointAccountKey(common);
    EXPECT_EQ(common.kind, MaximumKind::Interior);
    ExpectWithin(*common.negLogLik, param.negLogLik, param.tolerance, "common");
}

const Rows kAllNoiseNo{{0, 43, 161, 14}};
const Rows kThreeRows{{209, 90, 245, 7}, {164, 299, 385, 24}, {35, 453, 284, 54}};
const std::vector<Rows> kFloorOrWide{{{0, 598400, 519947, 0}, {0, 608462, 50385, 0}, {0, 140545, 286129, 0}},
                                     {{948592, 977374, 916460, 925245}, {0, 2, 1, 2}, {20, 54682, 0, 87418}, {2, 2, 1, 0}},
                                     {{78, 984, 258, 633}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, JointMaximumOfHarshStudies,
    ::testing::Values(JointMaximumCase{{"noise_all_no_equal"}, {kAllNoiseNo, kThreeRows}, BinormalVariant::Equal,
                                       951.7675505957201L, 1e-7L},
                      JointMaximumCase{{"noise_all_no_unequal"}, {kAllNoiseNo, kThreeRows}, BinormalVariant::Unequal,
                                       936.8447701735846L, 1e-7L},
                      // Three million trials: the reference holds 1e-12 of the value.
                      JointMaximumCase{{"wide_sigma_not_floor"}, kFloorOrWide, BinormalVariant::Unequal,
                                       3149417.816079L, 3e-6L}),
    test::CaseName());

TEST(StudyComparison, RatingTablesAreComparedByTheirMultinomials) {
    // Read as cumulative counts, 10, 25 and 50 of 100 are the categories 10, 15, 25 and 50: three
    // rows make four categories.
    const Rows first{{10, 90, 45, 55}, {25, 75, 70, 30}, {50, 50, 88, 12}};
    const Rows second{{8, 92, 30, 70}, {22, 78, 52, 48}, {47, 53, 77, 23}};
    const StudyComparison c = CompareConditions(Study({first, second}), CompareSettings{StudyDesign::Rating});
    Real sum = 0.0L;
    for (const Rows& rows : {first, second}) {
        FitData data;
        ReadCountTable(Counts(rows), data);
        // Dereferenced without a check, so the rows above must stay recognisable as ratings:
        // rising counts and the same totals in every row.
        const RatingTable table = *RecogniseRating(data).table;
        sum += FitRatingModel(table, BinormalVariant::Unequal, RatingStartVector(table, BinormalVariant::Unequal),
                              FitSettings{nullptr, 0, FitWay::Direct})
                   .polish.value;
    }
    // To the bit again, as the rating start vector and the direct way are used here too, and the
    // tables are added in the same order.
    EXPECT_EQ(*c.unequal.separate.negLogLik, sum);
    // Four categories leave 3 free per multinomial, 6 per table; three criteria, mu_s and sigma_s
    // are 5 parameters. That makes 12 - 10 = 2.
    EXPECT_EQ(c.unequal.separate.df, 2 * 6 - 2 * 5);  // two multinomials of four categories each, per table
    EXPECT_GE(*c.unequal.common.negLogLik, *c.unequal.commonSigma->negLogLik);
}

struct RefusalCase : test::NamedCase {
    StudyDesign design;
    // Finished tables instead of Rows, since a case must be able to hold a cell that is no number
    // and names of its own.
    std::vector<StudyTable> tables;
    // Looked for anywhere in the error's text, so a case can give just the beginning that names
    // the condition and leave the details free.
    const char* message;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhichConditionCannotBeCompared) {
    try {
        CompareConditions(GetParam().tables, CompareSettings{GetParam().design});
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and is reported by GoogleTest as a failure.
        FAIL() << "no StudyError";
    } catch (const StudyError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
}

// In each of the two-table cases the first table is good and the second is not, so the message
// must name "hard". In the last one the noise cells sum to 100 in one row and to 50 in the next,
// which cannot be cumulative counts of the same trials.
INSTANTIATE_TEST_SUITE_P(
    StudyComparison, Refusals,
    ::testing::Values(
        RefusalCase{{"one_condition"}, StudyDesign::Conditions, {{"only", Counts(kEasy)}},
                    "A comparison needs at least two conditions."},
        RefusalCase{{"bad_cell"},
                    StudyDesign::Conditions,
                    {{"easy", Counts(kEasy)}, {"hard", CountTable{{"12", "x", "43", "57"}}}},
                    "Condition \"hard\": "},
        RefusalCase{{"not_rating_data"},
                    StudyDesign::Rating,
                    {{"easy", Counts(kEasy)}, {"hard", Counts({{10, 90, 45, 55}, {30, 20, 70, 30}})}},
                    "Condition \"hard\": "}),
    test::CaseName());

}  // namespace
}  // namespace quillon
