// Random studies (two or three random tables as the conditions of one
// participant) through the joint fits: whatever the tables, a restricted
// model is never more likely than the model it restricts, every test and
// interval that is given is a valid one, and a model without a maximum says
// why.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/run/deviate_start.h"
#include "analysis/run/table_reading.h"
#include "analysis/study/study_comparison.h"
#include "analysis/study/study_error.h"
#include "model/fit_data.h"
#include "tests/robustness/random_study.h"
#include "tests/robustness/random_table.h"
#include "tests/robustness/whole_vector_maximum.h"

namespace quillon {
namespace {

constexpr int kRandomStudies = 60;

// A restricted model's minus log-likelihood may round below the general
// one's by this fraction of it, no more.
constexpr Real kRounding = 1e-12L;

std::vector<StudyTable> RandomStudy(std::uint64_t seed) {
    std::vector<StudyTable> tables;
    const int conditions = 2 + static_cast<int>(seed % 2);
    for (int k = 0; k < conditions; ++k) tables.push_back({"c" + std::to_string(k + 1), RandomTable(seed * 7 + k)});
    return tables;
}

void ExpectNoMoreLikely(const JointModelFit& restricted, const JointModelFit& general) {
    if (!restricted.hasMaximum() || !general.hasMaximum()) return;
    EXPECT_GE(*restricted.negLogLik, *general.negLogLik - kRounding * *general.negLogLik)
        << JointModelKey(restricted.name) << " against " << JointModelKey(general.name);
}

void ExpectAccounted(const JointModelFit& model, std::size_t conditions) {
    if (model.hasMaximum()) {
        EXPECT_EQ(model.estimates.size(), conditions) << JointModelKey(model.name);
    } else {
        EXPECT_FALSE(model.notes.empty()) << JointModelKey(model.name);
    }
}

TEST(RandomStudies, JointFitsKeepTheirOrderAndEveryIntervalHoldsItsEstimate) {
    int compared = 0;
    for (std::uint64_t seed = 1; seed <= kRandomStudies; ++seed) {
        const std::vector<StudyTable> tables = RandomStudy(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + StudyText(tables));
        StudyComparison c;
        try {
            c = CompareConditions(tables, CompareSettings{});
        } catch (const StudyError&) {
            continue;  // a row without Noise or Signal trials: no table to fit
        }
        ++compared;
        ExpectNoMoreLikely(c.equal.common, c.equal.separate);
        ExpectNoMoreLikely(*c.unequal.commonSigma, c.unequal.separate);
        ExpectNoMoreLikely(c.unequal.common, *c.unequal.commonSigma);
        ExpectNoMoreLikely(c.equal.separate, c.unequal.separate);
        for (const JointModelFit* model :
             {&c.equal.separate, &c.equal.common, &c.unequal.separate, &*c.unequal.commonSigma, &c.unequal.common}) {
            ExpectAccounted(*model, tables.size());
        }
        for (const NestedModelTest& test : c.tests) {
            if (!test.statistic) {
                EXPECT_FALSE(test.note.empty());
                continue;
            }
            EXPECT_GE(*test.statistic, 0.0L);
            EXPECT_TRUE(*test.p >= 0.0L && *test.p <= 1.0L);
        }
        for (const VarianceComparison* v : {&c.equal, &c.unequal}) {
            for (const ConditionDifference& d : v->differences) {
                if (!d.interval) continue;
                if (d.interval->lower) {
                    EXPECT_LE(*d.interval->lower, d.value) << DifferenceKey(d.quantity);
                }
                if (d.interval->upper) {
                    EXPECT_GE(*d.interval->upper, d.value) << DifferenceKey(d.quantity);
                }
            }
        }
    }
    // Most random tables are valid: the properties were checked on many studies.
    EXPECT_GE(compared, kRandomStudies / 2);
}

constexpr int kSmallStudies = 80;

// Every shared model has a maximum wherever the plain maximisation over the
// whole joint vector finds one inside the parameter space with a positive
// definite Hessian, and it is at least as high.
TEST(RandomStudies, NoJointModelLacksAMaximumThatTheWholeVectorHas) {
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= kSmallStudies; ++seed) {
        const std::vector<StudyTable> tables = SmallRandomStudy(seed);
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + StudyText(tables));
        StudyComparison c;
        std::vector<FitData> data(tables.size());
        try {
            c = CompareConditions(tables, CompareSettings{});
            for (std::size_t k = 0; k < tables.size(); ++k) ReadCountTable(tables[k].counts, data[k]);
        } catch (const StudyError&) {
            continue;
        }
        for (const BinormalVariant variant : {BinormalVariant::Equal, BinormalVariant::Unequal}) {
            std::vector<YesNoObjective> objectives;
            objectives.reserve(data.size());
            std::vector<const BinormalObjective*> tablesOf;
            std::vector<RealVector> starts;
            for (const FitData& d : data) {
                objectives.emplace_back(d, variant);
                tablesOf.push_back(&objectives.back());
                starts.push_back(objectives.back().atLimits(DeviateStart(d, variant)));
            }
            const VarianceComparison& family = variant == BinormalVariant::Equal ? c.equal : c.unequal;
            std::vector<std::pair<const JointModelFit*, WholeVectorModel>> models = {
                {&family.common, {true, variant == BinormalVariant::Unequal}}};
            if (family.commonSigma) models.push_back({&*family.commonSigma, {false, true}});
            for (const auto& [model, shape] : models) {
                const std::optional<Real> whole = WholeVectorMaximum(tablesOf, starts, shape);
                if (!whole) continue;
                ++checked;
                const std::string name = std::string(VarianceKey(variant)) + " " + JointModelKey(model->name) + " (" +
                                         JointAccountKey(*model) + ")";
                if (model->hasMaximum()) {
                    EXPECT_LE(*model->negLogLik, *whole + 1e-9L * *whole) << name;
                    continue;
                }
                // Only a likelihood that keeps rising beyond the plain way's
                // maximum (a local one, then) may leave the model without one.
                ASSERT_TRUE(model->kind == MaximumKind::SigmaUnbounded || model->kind == MaximumKind::Separation)
                    << name << " against " << *whole;
                if (model->runawayNegLogLik) {
                    EXPECT_LT(*model->runawayNegLogLik, *whole) << name;
                }
            }
        }
    }
    // The plain maximisation found a maximum for many models.
    EXPECT_GE(checked, kSmallStudies);
}

}  // namespace
}  // namespace quillon
