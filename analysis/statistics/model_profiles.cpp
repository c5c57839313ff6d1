/*
 * Profiles the fitted quantities one by one and writes each interval into the statistics it is
 * given. Quantities with a search of their own go through ProfileFiller, which calls
 * FindProfileInterval and records a warning on failure; the rest are mapped or copied from an
 * interval already found, so their sources must be filled first. The standard errors and the
 * lambda entries must be in place before the call.
 */
#include "analysis/statistics/model_profiles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <boost/math/distributions/normal.hpp>

#include "toolkit/number_text.h"

namespace quillon {

namespace {

// Index of mu_s in every binormal model's vector.
constexpr int kMu = 1;

// The interval of f(quantity) for a monotone f: its ends are f of the
// quantity's ends, swapped where f decreases; open ends stay open.
ProfileInterval Mapped(const ProfileInterval& interval, const std::function<Real(Real)>& f, bool decreasing) {
    const auto map = [&f](const std::optional<Real>& end) { return end ? std::optional<Real>(f(*end)) : std::nullopt; };
    // An open end changes sides too: sigma_s from 0.8 with no upper end gives b no lower end and
    // an upper end of 1.25.
    if (decreasing) return {map(interval.upper), map(interval.lower)};
    return {map(interval.lower), map(interval.upper)};
}

class ProfileFiller {
public:
    ProfileFiller(const BinormalObjective& objective, const PolishResult& fit, ModelStatistics& s)
        : objective_(objective), fit_(fit), s_(s) {}

    // The interval of the estimate's quantity, with a warning where it
    // cannot be found.
    void Fill(Estimate& estimate, ProfileTarget target, const std::string& name) {
        // The standard error only sets how far out the search first tries; without one it starts
        // from a default distance.
        estimate.profile95 = FindProfileInterval(objective_, fit_, target, estimate.se);
        if (!estimate.profile95) {
            s_.warnings.push_back(Said(QUILLON_SENTENCE("Statistics", "The profile-likelihood interval of %1 could not "
                                                                      "be found: the likelihood has no maximum on the "
                                                                      "way to one of its ends."),
                                       {Words(name)}));
        }
    }

private:
    const BinormalObjective& objective_;
    const PolishResult& fit_;
    ModelStatistics& s_;
};

}  // namespace

void AddProfileIntervals(const BinormalObjective& objective, const PolishResult& fit, ModelStatistics& s) {
    const std::vector<int> unbounded = objective.unboundedParameters();
    const auto isUnbounded = [&unbounded](int j) {
        return std::find(unbounded.begin(), unbounded.end(), j) != unbounded.end();
    };
    // Leaves every interval empty, without a warning from here.
    if (!fit.polished() || isUnbounded(kMu)) return;
    ProfileFiller filler(objective, fit, s);
    filler.Fill(s.muS, {ProfiledQuantity::MuS}, "mu_s");
    if (objective.sigmaFree()) {
        filler.Fill(s.sigmaS, {ProfiledQuantity::SigmaS}, "sigma_s");
        filler.Fill(s.a, {ProfiledQuantity::A}, "a");
        filler.Fill(s.dA, {ProfiledQuantity::DA}, "d_a");
        // If sigma_s has no interval, b gets none either, and the one warning names sigma_s alone.
        if (s.sigmaS.profile95) {
            s.b.profile95 = Mapped(
                *s.sigmaS.profile95, [](Real sigma) { return 1.0L / sigma; }, true);
        }
    } else {
        s.a.profile95 = s.muS.profile95;
        s.dA.profile95 = s.muS.profile95;
    }
    // Serves both models, so it must follow the branches above. For example, d_a from 0 to √2
    // gives Az from 0.5 to about 0.841.
    if (s.dA.profile95) {
        const boost::math::normal_distribution<Real> standard;
        s.az.profile95 = Mapped(
            *s.dA.profile95, [&standard](Real dA) { return boost::math::cdf(standard, dA / std::sqrt(2.0L)); }, false);
    }
    for (int i = 1; i <= objective.criterionCount(); ++i) {
        // Criterion i sits at firstCriterion() + i - 1 in the model's vector but at i - 1 in
        // s.lambda.
        if (isUnbounded(objective.firstCriterion() + i - 1)) continue;
        filler.Fill(s.lambda[static_cast<std::size_t>(i) - 1], {ProfiledQuantity::Criterion, i},
                    "Lambda[" + IntToStr(i) + "]");
    }
}

}  // namespace quillon
