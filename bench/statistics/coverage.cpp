// Coverage of the 95 % profile-likelihood and Wald intervals of mu_s,
// sigma_s and Az of the unequal-variance model: data sets drawn from known
// binormal models, each fitted (the other way to the maximum, then the
// polish) and assessed, and for each interval how often the truth lies
// inside, below its lower end and above its upper end. A measurement, not a
// test: run by hand (quillon-coverage [data sets per setting]).

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <boost/math/distributions/normal.hpp>

#include "analysis/likelihood/yes_no_objective.h"
#include "analysis/maximum/trust_region_search.h"
#include "analysis/run/deviate_start.h"
#include "analysis/statistics/model_statistics.h"

namespace quillon {
namespace {

// One known truth to draw data sets from. Each criterion makes one table row, and trialsPerGroup
// applies to noise and to signal trials alike, so a row holds twice that many trials.
struct Setting {
    const char* name;
    Real muS;
    Real sigmaS;
    std::vector<Real> criteria;
    int trialsPerGroup;
};

// How one kind of interval did for one quantity.
struct Tally {
    int inside = 0;
    int truthBelow = 0;  // the truth below the lower end
    int truthAbove = 0;  // the truth above the upper end
    int missing = 0;     // no interval

    // Puts the truth in exactly one of three bins. The comparisons are strict, so a truth equal to
    // an end counts as inside, and an absent end counts as unbounded on that side: with no upper
    // end, a truth above the lower end is inside.
    void Count(Real truth, const std::optional<Real>& lower, const std::optional<Real>& upper) {
        if (lower && truth < *lower)
            ++truthBelow;
        else if (upper && truth > *upper)
            ++truthAbove;
        else
            ++inside;
    }
    std::string Text() const {
        // Missing intervals stay out of the denominator, so the shares describe only intervals
        // that exist. With 940 inside, 35 below, 25 above and 10 missing, n is 1000 and the
        // coverage reads 94.0 %.
        const int n = inside + truthBelow + truthAbove;
        char text[160];
        std::snprintf(text, sizeof text,
                      "coverage %5.1f %%  truth below %4.1f %%  above %4.1f %%  (%d intervals, %d none)",
                      100.0 * inside / n, 100.0 * truthBelow / n, 100.0 * truthAbove / n, n, missing);
        return text;
    }
};

struct QuantityTallies {
    const char* name;
    Tally profile;
    Tally wald;

    // The two kinds of interval are tallied independently: a fit may lack one and still count for
    // the other, so their percentages can rest on different numbers of fits.
    void Count(Real truth, const Estimate& e) {
        if (e.profile95)
            profile.Count(truth, e.profile95->lower, e.profile95->upper);
        else
            ++profile.missing;
        if (e.ci95)
            wald.Count(truth, e.ci95->lower, e.ci95->upper);
        else
            ++wald.missing;
    }
};

FitData Draw(const Setting& setting, std::mt19937_64& random) {
    FitData data;
    data.NData = static_cast<int>(setting.criteria.size());
    // Rows are numbered from 1, hence one element more than there are rows.
    data.Resize(data.NData + 1);
    const boost::math::normal_distribution<Real> standard;
    for (int i = 1; i <= data.NData; ++i) {
        const Real c = setting.criteria[static_cast<std::size_t>(i) - 1];
        // A yes means evidence above the criterion. Noise is standard normal, so its yes rate is
        // Φ(-c): about 0.69 at c = -0.5.
        const double falseAlarm = static_cast<double>(boost::math::cdf(standard, -c));
        // Signal has mean muS and standard deviation sigmaS. With muS = 1, sigmaS = 1.5 and c =
        // 0.5 the rate is Φ(1/3), about 0.63.
        const double hit = static_cast<double>(boost::math::cdf(standard, (setting.muS - c) / setting.sigmaS));
        const int yesNoise = std::binomial_distribution<int>(setting.trialsPerGroup, falseAlarm)(random);
        const int yesSignal = std::binomial_distribution<int>(setting.trialsPerGroup, hit)(random);
        data.YesNoise[i] = yesNoise;
        data.NoNoise[i] = setting.trialsPerGroup - yesNoise;
        data.YesSignal[i] = yesSignal;
        data.NoSignal[i] = setting.trialsPerGroup - yesSignal;
    }
    return data;
}

void Measure(const Setting& setting, int dataSets, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    // The true Az follows from the two parameters as Φ(muS / √(1 + sigmaS²)): for 1.0 and 1.5 that
    // is Φ(0.555), about 0.71.
    const Real az = boost::math::cdf(boost::math::normal_distribution<Real>(),
                                     setting.muS / std::sqrt(1.0L + setting.sigmaS * setting.sigmaS));
    // The order must match the indices used in the Count calls below.
    QuantityTallies tallies[3] = {{"mu_s", {}, {}}, {"sigma_s", {}, {}}, {"Az", {}, {}}};
    int withoutMaximum = 0;
    for (int k = 0; k < dataSets; ++k) {
        const FitData data = Draw(setting, random);
        const YesNoObjective objective(data, BinormalVariant::Unequal);
        const RealVector start = objective.atLimits(DeviateStart(data, BinormalVariant::Unequal));
        const SearchResult search = TrustRegionSearch(objective, start);
        const PolishResult fit = PolishMaximum(objective, search.x);
        // A polished point alone is not enough: a search that ended with sigma or the criteria
        // running off is dropped too. Coverage is therefore conditional on a maximum being found,
        // and the dropped sets are reported separately.
        if (!fit.polished() || search.end == SearchEnd::SigmaRunsOff || search.end == SearchEnd::CriteriaRunOff) {
            ++withoutMaximum;
            continue;
        }
        const ModelStatistics s = AssessFit(objective, fit);
        tallies[0].Count(setting.muS, s.muS);
        tallies[1].Count(setting.sigmaS, s.sigmaS);
        tallies[2].Count(az, s.az);
    }
    std::printf(
        "%s: mu_s %.2Lf, sigma_s %.2Lf, Az %.4Lf, %zu rows, %d trials per group; %d data sets, %d without "
        "a maximum\n",
        setting.name, setting.muS, setting.sigmaS, az, setting.criteria.size(), setting.trialsPerGroup, dataSets,
        withoutMaximum);
    for (const QuantityTallies& t : tallies) {
        std::printf("  %-8s profile %s\n", t.name, t.profile.Text().c_str());
        std::printf("  %-8s Wald    %s\n", "", t.wald.Text().c_str());
    }
    // Shows each setting's results as soon as they are ready, even when the output goes to a pipe
    // or file.
    std::fflush(stdout);
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
    using quillon::Setting;
    const int dataSets = argc > 1 ? std::atoi(argv[1]) : 1000;
    const Setting settings[] = {
        {"A", 1.0L, 1.5L, {-0.5L, 0.0L, 0.5L, 1.0L, 1.5L}, 50},
        {"B", 2.0L, 1.2L, {-0.5L, 0.0L, 0.5L, 1.0L, 1.5L}, 50},
        {"C", 0.8L, 0.8L, {-0.3L, 0.4L, 1.0L}, 100},
    };
    // Each setting gets its own generator, seeded 15, 16 and 17, so changing the number of data
    // sets or one setting's values leaves the draws of the others alone.
    std::uint64_t seed = 15;
    for (const Setting& setting : settings) quillon::Measure(setting, dataSets, seed++);
    return 0;
}
