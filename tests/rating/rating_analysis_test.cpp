#include "analysis/rating/rating_analysis.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/rating/rating_objective.h"
#include "analysis/rating/too_many_criteria_error.h"
#include "analysis/run/table_reading.h"
#include "analysis/statistics/profile_interval.h"
#include "countfile/count_file.h"
#include "tests/rating/rating_tables.h"
#include "tests/support/sentence_comparison.h"

namespace quillon {
namespace {

using test::TableOf;

RatingAnalysis Analyse(const FitData& data) {
    RatingOutcome outcome = AnalyseRating(data, {}, {});
    EXPECT_FALSE(outcome.notRatingReason.has_value());
    return std::move(outcome.analysis).value();
}

// The polish ends with the gradient at its rounding level, which puts the
// estimates within about 1e-15 of the exact maximum; the standard errors
// come from the analytic Hessian there.
constexpr Real kAtTheMaximum = 1e-12L;

void ExpectNearRelative(Real actual, Real expected, Real relative, const std::string& what) {
    EXPECT_NEAR(actual, expected, relative * std::fabs(expected)) << what;
}

// One model's maximum as reference_values.py computed it.
struct ReferenceFit {
    Real muS;
    Real sigmaS;
    std::vector<Real> lambda;  // in table row order
    Real negLogLik;
    Real g2;
    Real azSe;
};

void ExpectFit(const RatingModelFit& fit, const ModelStatistics& s, const ReferenceFit& expected,
               const std::string& name) {
    EXPECT_TRUE(fit.polished()) << name;
    ExpectNearRelative(fit.muS, expected.muS, kAtTheMaximum, name + " mu_s");
    ExpectNearRelative(fit.sigmaS, expected.sigmaS, kAtTheMaximum, name + " sigma_s");
    ASSERT_EQ(fit.lambda.size(), expected.lambda.size()) << name;
    ASSERT_EQ(s.lambda.size(), expected.lambda.size()) << name;
    for (std::size_t i = 0; i < expected.lambda.size(); ++i) {
        EXPECT_NEAR(fit.lambda[i], expected.lambda[i], kAtTheMaximum) << name << " lambda " << i + 1;
        EXPECT_EQ(s.lambda[i].value, fit.lambda[i]) << name << " lambda " << i + 1;
    }
    ExpectNearRelative(fit.negLogLik, expected.negLogLik, kAtTheMaximum, name + " objective");
    ASSERT_TRUE(s.g2.has_value()) << name;
    EXPECT_NEAR(*s.g2, expected.g2, 1e-10L) << name;
    ASSERT_TRUE(s.az.se.has_value()) << name;
    ExpectNearRelative(*s.az.se, expected.azSe, 1e-9L, name + " se(Az)");
}

// reference_values.py, "five categories".
const ReferenceFit kFiveEqual = {1.672110014218207265896L,
                                 1.0L,
                                 {0.08284994872031179454831L, 0.8533352270734250941547L, 1.315567102080607010458L,
                                  1.886847579054520929337L},
                                 143.3621640447663316396L,
                                 5.538356999333763832822L,
                                 0.03306181521496554275423L};
const ReferenceFit kFiveUnequal = {2.173606600285870889916L,
                                   1.646108827310539845803L,
                                   {0.007679218283515524698791L, 0.8962721113972599402018L, 1.515647748654267416168L,
                                    2.396720097632574005904L},
                                   141.4354460350472653076L,
                                   1.684920979895631168946L,
                                   0.03790425289558993305985L};

FitData ExampleFile(const std::string& name) {
    const CountFileLoad load = LoadCountFile(std::string(QUILLON_EXAMPLES_DIR) + "/" + name);
    EXPECT_FALSE(load.shortLine.has_value());
    FitData data;
    ReadCountTable(load.rows, data);
    return data;
}

// The published multinomial fit of ratings 1 to 5 (Noise 30, 19, 8, 2, 1;
// Signal 5, 6, 5, 12, 22). That fit stopped where its gradient was still
// about 1e-4 (its point, put into reference_values.py's objective), so its
// digits beyond the sixth decimal place are its stopping point's, not the
// maximum's: the exact maximum agrees with every published figure to
// within 2.1e-6, and that is the agreement asserted here.
constexpr Real kPublishedAgreement = 2.5e-6L;

TEST(AnalyseRating, ReproducesThePublishedFiveCategoryFit) {
    const RatingAnalysis a = Analyse(ExampleFile("rating-five-categories.csv"));
    const ModelStatistics& s = a.statistics.unequal.statistics;
    EXPECT_NEAR(s.a.value, 1.32045261L, kPublishedAgreement);
    EXPECT_NEAR(s.b.value, 0.607492932L, kPublishedAgreement);
    // The published criteria are ours as they stand: the laxest first.
    const std::vector<Real> published = {0.00768054675L, 0.89627306763L, 1.51564784976L, 2.39672209865L};
    for (std::size_t i = 0; i < published.size(); ++i) {
        EXPECT_NEAR(a.unequal.lambda[i], published[i], kPublishedAgreement) << i + 1;
    }
    EXPECT_NEAR(s.az.value, 0.870452157L, kPublishedAgreement);
    ASSERT_TRUE(s.az.se.has_value());
    EXPECT_NEAR(*s.az.se, 0.0379042262L, kPublishedAgreement);
    // And the exact maximum itself.
    ExpectFit(a.unequal, s, kFiveUnequal, "unequal");
    ExpectNearRelative(s.a.value, 1.320451336037831802255L, kAtTheMaximum, "a");
    ExpectNearRelative(s.b.value, 0.6074932491758937272711L, kAtTheMaximum, "b");
    ExpectNearRelative(s.az.value, 0.8704518934867981987191L, kAtTheMaximum, "Az");
}

TEST(AnalyseRating, FitsBothModelsAndComparesThem) {
    const RatingAnalysis a = Analyse(test::FiveCategoryTable());
    ExpectFit(a.equal, a.statistics.equal.statistics, kFiveEqual, "equal");
    ExpectFit(a.unequal, a.statistics.unequal.statistics, kFiveUnequal, "unequal");
    const ModelStatistics& equal = a.statistics.equal.statistics;
    EXPECT_EQ(equal.sigmaS.value, 1.0L);
    EXPECT_FALSE(equal.sigmaS.se.has_value());
    EXPECT_FALSE(equal.b.se.has_value());
    ExpectNearRelative(*equal.muS.se, 0.2357752677312077612606L, 1e-9L, "equal se(mu_s)");
    ExpectNearRelative(*a.statistics.unequal.statistics.muS.se, 0.4380735506541892291657L, 1e-9L,
                       "unequal se(mu_s)");
    // 4 free Noise and 4 free Signal category probabilities.
    EXPECT_EQ(equal.df, 8 - 5);
    EXPECT_EQ(a.statistics.unequal.statistics.df, 8 - 6);
    ASSERT_TRUE(a.statistics.lrTest.has_value());
    EXPECT_NEAR(a.statistics.lrTest->g2, 3.853436019438132663876L, 1e-10L);
    EXPECT_EQ(a.statistics.lrTest->df, 1);
    EXPECT_TRUE(a.statistics.warnings.empty());
}

TEST(AnalyseRating, ProfileIntervalEndsLieOnTheDevianceBound) {
    const RatingAnalysis a = Analyse(test::FiveCategoryTable());
    for (const BinormalVariant variant : {BinormalVariant::Equal, BinormalVariant::Unequal}) {
        const bool equal = variant == BinormalVariant::Equal;
        const RatingObjective model(a.table, variant);
        const PolishResult& fit = (equal ? a.equal : a.unequal).polish;
        const ModelStatistics& s = (equal ? a.statistics.equal : a.statistics.unequal).statistics;
        std::vector<std::pair<ProfiledQuantity, const Estimate*>> quantities = {{ProfiledQuantity::MuS, &s.muS}};
        if (!equal) {
            quantities.insert(quantities.end(), {{ProfiledQuantity::SigmaS, &s.sigmaS},
                                                 {ProfiledQuantity::A, &s.a},
                                                 {ProfiledQuantity::DA, &s.dA}});
        }
        for (const auto& [quantity, estimate] : quantities) {
            const ProfiledObjective objective(model, {quantity});
            const std::optional<ProfilePoint> maximum = ProfileAt(objective, fit.value, objective.fromModel(fit.x));
            ASSERT_TRUE(maximum && estimate->profile95);
            for (const std::optional<Real>& end : {estimate->profile95->lower, estimate->profile95->upper}) {
                ASSERT_TRUE(end.has_value());
                const std::optional<ProfilePoint> at =
                    ProfileAt(objective, fit.value, maximum->startFor(objective, *end));
                ASSERT_TRUE(at.has_value());
                EXPECT_NEAR(at->deviance, kProfileDevianceBound, 1e-6L) << static_cast<int>(quantity);
            }
        }
        // Az's interval follows d_a's and stays inside (0, 1); every row's
        // criterion has one.
        EXPECT_GT(*s.az.profile95->lower, 0.0L);
        EXPECT_LT(*s.az.profile95->upper, 1.0L);
        for (const Estimate& criterion : s.lambda) EXPECT_TRUE(criterion.profile95.has_value());
    }
}

TEST(AnalyseRating, RowsInReverseOrderGiveTheSameFitWithTheCriteriaInTableOrder) {
    const RatingAnalysis forward = Analyse(test::FiveCategoryTable());
    const RatingAnalysis backward = Analyse(test::FiveCategoryTableReversed());
    ExpectNearRelative(backward.unequal.muS, forward.unequal.muS, kAtTheMaximum, "mu_s");
    ExpectNearRelative(backward.unequal.sigmaS, forward.unequal.sigmaS, kAtTheMaximum, "sigma_s");
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(backward.unequal.lambda[i], forward.unequal.lambda[3 - i], kAtTheMaximum) << i + 1;
        EXPECT_EQ(backward.statistics.unequal.statistics.lambda[i].value, backward.unequal.lambda[i]) << i + 1;
    }
}

TEST(AnalyseRating, FitsATableWithAnEmptyNoiseCategory) {
    const RatingAnalysis a = Analyse(test::EmptyNoiseCategoryTable());
    // reference_values.py, "empty Noise category".
    ExpectFit(a.equal, a.statistics.equal.statistics,
              {1.520648555926434072056L,
               1.0L,
               {0.05201176312384252143858L, 0.819115965376662603761L, 0.973284972570432605146L,
                1.74067688322938907462L},
               141.1645524220127568601L,
               11.15118222459037186445L,
               0.03632099357153238407613L},
              "equal");
    ExpectFit(a.unequal, a.statistics.unequal.statistics,
              {1.776582979588648906856L,
               1.374762546607649910705L,
               {0.001669756365320890902299L, 0.8433525704712809133957L, 1.021562186905726142512L,
                1.996126623011280950242L},
               140.3569331669989613233L,
               9.535943714562780790933L,
               0.03920003782771726082728L},
              "unequal");
}

TEST(AnalyseRating, ARepeatedRowSharesTheCriterionOfTheRowAbove) {
    const RatingAnalysis a =
        Analyse(TableOf({{30, 30, 45, 5}, {11, 49, 39, 11}, {11, 49, 39, 11}, {3, 57, 34, 16}, {1, 59, 22, 28}}));
    ExpectFit(a.unequal, a.statistics.unequal.statistics,
              {kFiveUnequal.muS,
               kFiveUnequal.sigmaS,
               {kFiveUnequal.lambda[0], kFiveUnequal.lambda[1], kFiveUnequal.lambda[1], kFiveUnequal.lambda[2],
                kFiveUnequal.lambda[3]},
               kFiveUnequal.negLogLik,
               kFiveUnequal.g2,
               kFiveUnequal.azSe},
              "unequal");
    EXPECT_EQ(a.unequal.lambda[1], a.unequal.lambda[2]);
    EXPECT_EQ(a.statistics.unequal.statistics.df, 2);
}

// mu_s runs off on this table; the best point with sigma_s on its floor lies
// ten million units of log-likelihood below what both models reach, and was
// once reported as the maximum. Neither way may end there, nor below the
// equal-variance fit.
TEST(AnalyseRating, TheFloorIsNoMaximumWhereAPointAboveItWasReached) {
    const FitData data = TableOf({{13, 4, 4, 0}, {0, 17, 4, 0}, {0, 17, 2, 2}});
    for (const FitWay way : {FitWay::Minimiser, FitWay::Direct}) {
        const FitSettings settings{nullptr, 1, way};
        const RatingOutcome outcome = AnalyseRating(data, settings, settings);
        ASSERT_TRUE(outcome.analysis);
        const RatingAnalysis& a = *outcome.analysis;
        EXPECT_NE(a.unequal.kind, MaximumKind::SigmaAtFloor) << static_cast<int>(way);
        EXPECT_FALSE(a.unequal.polished()) << static_cast<int>(way);
        EXPECT_LE(a.unequal.negLogLik, a.equal.negLogLik * (1 + 1e-9L)) << static_cast<int>(way);
    }
}

TEST(AnalyseRating, ATableThatIsNotRatingDataGetsTheReasonAndNoFit) {
    const RatingOutcome outcome = AnalyseRating(TableOf({{30, 30, 45, 5}, {11, 48, 39, 11}}), {}, {});
    EXPECT_FALSE(outcome.analysis.has_value());
    EXPECT_EQ(outcome.notRatingText(),
              "Not rating data: row 2 has 59 Noise trials and row 1 has 60; the rows of a rating experiment count "
              "the same trials.");
}

TEST(RatingStartVector, OrdersTheCriteriaWhereTheFalseAlarmRatesTie) {
    const RatingTable table = *RecogniseRating(test::EmptyNoiseCategoryTable()).table;
    const RealVector x = RatingStartVector(table, BinormalVariant::Unequal);
    EXPECT_EQ(x[1], 1.0L);
    EXPECT_EQ(x[2], 1.0L);
    for (int i = 3; i < 6; ++i) EXPECT_LT(x[i], x[i + 1]) << i;
    // Every category has probability there: no guard term in the value.
    EXPECT_LT(RatingObjective(table, BinormalVariant::Unequal).value(x), 1e4L);
}

// `criteria` distinct rows, YES counts falling down the table, and `repeats`
// copies of the first row after it.
FitData TableWithCriteria(int criteria, int repeats) {
    FitData data;
    data.NData = criteria + repeats;
    data.Resize(data.NData + 1);
    for (int i = 1; i <= data.NData; ++i) {
        const int step = i <= 1 + repeats ? 0 : i - 1 - repeats;
        data.YesNoise[i] = 95 - 4 * step;
        data.NoNoise[i] = 100 - data.YesNoise[i];
        data.YesSignal[i] = 99 - 2 * step;
        data.NoSignal[i] = 100 - data.YesSignal[i];
    }
    return data;
}

TEST(AnalyseRating, TooManyCriteriaForAVectorEndTheAnalysisBeforeAnyFit) {
    const struct {
        int criteria;
        std::string message;
    } cases[] = {
        {19, "The unequal-variance rating fit takes at most 18 criteria; the table has 19."},
        {20, "The equal-variance rating fit takes at most 19 criteria; the table has 20."},
    };
    for (const auto& c : cases) {
        try {
            AnalyseRating(TableWithCriteria(c.criteria, 0), {}, {});
            ADD_FAILURE() << c.criteria << " criteria: no error";
        } catch (const RangeError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Repeated rows are no extra criteria: 19 rows, 18 of them distinct.
    const RatingTable table = *RecogniseRating(TableWithCriteria(18, 1)).table;
    EXPECT_EQ(table.criterionCount, 18);
    EXPECT_NO_THROW(RatingStartVector(table, BinormalVariant::Unequal));
}

// Equal-variance maxima that one way once missed: the minimiser's way ended
// in an overflow without estimates on the first table, the direct way kept
// its start on the second (every Signal trial between the two criteria).
// Both ways reach them now. References: mpmath, 40 digits, a root of the
// gradient of the multinomial likelihood.
TEST(AnalyseRating, BothWaysReachTheEqualVarianceMaximum) {
    const struct {
        const char* name;
        FitData data;
        Real muS;
        std::vector<Real> lambda;
        Real negLogLik;
    } cases[] = {
        {"empty middle Signal category", TableOf({{11, 17, 13, 6}, {3, 25, 13, 6}}), 1.197841437680210829084L,
         {0.4000160069733429912167L, 0.9208800737494387450369L}, 42.45430095318837085106L},
        {"every Signal trial in the middle", TableOf({{50, 10, 60, 0}, {10, 50, 0, 60}}), 0.0L,
         {-1.382994127100638362846L, 1.382994127100638362846L}, 67.93028867515546882577L},
    };
    for (const auto& c : cases) {
        for (const FitWay way : {FitWay::Minimiser, FitWay::Direct}) {
            const FitSettings settings{nullptr, 1, way};
            const RatingOutcome outcome = AnalyseRating(c.data, settings, settings);
            ASSERT_TRUE(outcome.analysis) << c.name;
            const RatingModelFit& equal = outcome.analysis->equal;
            const std::string what = std::string(c.name) + (way == FitWay::Direct ? ", direct" : ", minimiser");
            EXPECT_EQ(equal.kind, MaximumKind::Interior) << what;
            EXPECT_NEAR(equal.muS, c.muS, kAtTheMaximum) << what;
            ASSERT_EQ(equal.lambda.size(), c.lambda.size()) << what;
            for (std::size_t i = 0; i < c.lambda.size(); ++i) EXPECT_NEAR(equal.lambda[i], c.lambda[i], kAtTheMaximum) << what;
            ExpectNearRelative(equal.negLogLik, c.negLogLik, 1e-15L, what);
        }
    }
}

// Where the Signal trials lie decides the edge the unequal-variance
// likelihood rises to: one inner category, or two neighbours, are fitted
// exactly as sigma_s falls to its floor; the two end categories as sigma_s
// grows. Both ways name the same edge (the searches once called the first
// a flat ridge).
TEST(AnalyseRating, SignalTrialsInFewCategoriesSendSigmaToAnEdgeBothWays) {
    const struct {
        const char* name;
        FitData data;
        MaximumKind kind;
    } cases[] = {
        {"one inner category", TableOf({{50, 10, 60, 0}, {10, 50, 0, 60}}), MaximumKind::SigmaAtFloor},
        {"two neighbours", TableOf({{45, 13, 41, 0}, {31, 27, 41, 0}, {25, 33, 36, 5}}), MaximumKind::SigmaAtFloor},
        {"the two ends", TableOf({{50, 10, 25, 15}, {30, 30, 25, 15}}), MaximumKind::SigmaUnbounded},
    };
    for (const auto& c : cases) {
        for (const FitWay way : {FitWay::Minimiser, FitWay::Direct}) {
            const FitSettings settings{nullptr, 1, way};
            const RatingOutcome outcome = AnalyseRating(c.data, settings, settings);
            ASSERT_TRUE(outcome.analysis) << c.name;
            EXPECT_EQ(outcome.analysis->unequal.kind, c.kind)
                << c.name << (way == FitWay::Direct ? ", direct" : ", minimiser");
        }
    }
}

// Signal 20, 10, 5, 5, 0 and Noise 0, 5, 10, 15, 0 over five categories,
// sure-signal first: the last category is empty for both kinds of trial.
// Merged with its neighbour it leaves four categories, whose unequal-variance
// maximum is mu_s = 2.6943, sigma_s = 2.3925, -log L = 79.036; the row of
// the merged criterion reports it at -∞.
TEST(RatingAnalysis, AnEmptyEndCategoryIsMergedAndTheRestFitted) {
    const RatingAnalysis analysis =
        Analyse(TableOf({{0, 30, 20, 20}, {5, 25, 30, 10}, {15, 15, 35, 5}, {30, 0, 40, 0}}));
    EXPECT_TRUE(analysis.unequal.polished());
    EXPECT_NEAR(analysis.unequal.muS, 2.6943L, 5e-5L);
    EXPECT_NEAR(analysis.unequal.sigmaS, 2.3925L, 5e-5L);
    EXPECT_NEAR(analysis.unequal.negLogLik, 79.036L, 5e-4L);
    EXPECT_EQ(analysis.unequal.lambda.at(3), -std::numeric_limits<Real>::infinity());
    EXPECT_FALSE(analysis.statistics.unequal.statistics.lambda.at(3).se.has_value());
    EXPECT_EQ(analysis.statistics.warnings.at(0), analysis.table.mergeNote);
}

}  // namespace
}  // namespace quillon
