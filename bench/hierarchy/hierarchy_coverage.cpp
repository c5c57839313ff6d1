// The coverage of the hierarchical fit's 95 % profile-likelihood intervals
// of β_2 - β_1 and of τ_μ, and the bias of β_c against the two-stage mean
// (each table's own unequal-variance fit, averaged over the participants),
// over simulated studies of 30 participants × 2 conditions × 5 rows × 60
// trials per group. A measurement to run by hand, not a test:
//
//   hierarchy_coverage [STUDIES [POINTS [SEED]]]   (default 500, 5, 1)

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "analysis/hierarchy/hierarchical_fit.h"
#include "analysis/hierarchy/profile_search.h"
#include "analysis/study/study_comparison.h"
#include "bench/hierarchy/drawn_hierarchy.h"

namespace quillon {
namespace {

// Counts how many studies' intervals held the true value: three of four give a share of 0.75. An
// empty tally gives 0.0, which the printed n beside it tells apart from a real zero.
struct Tally {
    int n = 0;
    int covered = 0;
    void Add(bool inside) {
        ++n;
        covered += inside ? 1 : 0;
    }
    double Share() const { return n > 0 ? static_cast<double>(covered) / n : 0.0; }
};

// Sums in extended precision and narrows to double only when the mean is read.
struct Mean {
    long double sum = 0.0L;
    int n = 0;
    void Add(Real v) {
        sum += v;
        ++n;
    }
    double Value() const { return n > 0 ? static_cast<double>(sum / n) : 0.0; }
};

// Both ends belong to the interval. One with either end missing counts as not covering the value.
bool Inside(const HierarchyInterval& i, Real value) {
    return i.lower && i.upper && *i.lower <= value && value <= *i.upper;
}

// The two-stage means of mu_s per condition: each participant's tables
// fitted on their own (the separate model), where both have a maximum.
std::array<Mean, 2> TwoStage(const HierarchyStudy& study) {
    std::array<Mean, 2> means;
    for (const HierarchyParticipant& p : study.participants) {
        std::vector<StudyTable> tables;
        for (const HierarchyTable& t : p.tables) {
            CountTable counts;
            for (const HierarchyRow& r : t.rows) {
                // A count table holds its cells as text. The drawn counts are whole numbers, so
                // the cast loses nothing and 49 becomes "49", without the decimals that to_string
                // gives a floating-point value.
                const auto text = [](Real v) { return std::to_string(static_cast<long long>(v)); };
                counts.push_back({text(r.yesNoise), text(r.noNoise), text(r.yesSignal), text(r.noSignal)});
            }
            tables.push_back({study.conditions[t.condition], counts});
        }
        const StudyComparison c = CompareConditions(tables, CompareSettings{});
        // Leaving the participant out of both conditions keeps the two means over the same people.
        if (!c.unequal.separate.hasMaximum()) continue;
        for (int k = 0; k < 2; ++k) means[k].Add(c.unequal.separate.estimates[k].muS);
    }
    return means;
}

}  // namespace
}  // namespace quillon

// Arguments are taken by position, so a seed can be given only after the other two. One random
// generator runs through all studies, so a given study depends on the seed and on the draws of
// those before it.
int main(int argc, char** argv) {
    using namespace quillon;
    const int studies = argc > 1 ? std::atoi(argv[1]) : 500;
    const int points = argc > 2 ? std::atoi(argv[2]) : 5;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    DrawnDesign design;
    // DrawHierarchy indexes both vectors by condition, so each needs as many entries as the design
    // has conditions, here two.
    design.beta = {1.0L, 1.3L};
    design.gamma = {0.1L, 0.2L};
    std::mt19937_64 random(seed);
    Tally difference, tauMu, differenceWald;
    Mean hierarchical[2], twoStage[2];
    int failed = 0, floors = 0;
    for (int s = 0; s < studies; ++s) {
        const HierarchyStudy study = DrawHierarchy(design, random);
        try {
            const PreparedStudy prepared = PrepareStudy(study);
            HierarchyModel model;
            const HierarchySettings settings{.points = points, .jobs = 1};
            const HierarchicalFit fit = FitHierarchicalModel(prepared, 2, model, settings);
            // A fit that did not converge enters no tally or mean, so the coverages describe
            // converged fits.
            if (!fit.converged) {
                ++failed;
                continue;
            }
            floors += fit.tauMuAtFloor ? 1 : 0;
            // Set up with the same prepared study, model and number of points as the fit, so that
            // the profile is taken on the likelihood whose maximum the fit found.
            const HierarchyProblem problem(prepared, model, 2, points, 1);
            // Position of the difference in the population vector; it also picks the diagonal
            // element of the covariance and the estimate below. The true difference is 1.3 - 1.0 =
            // 0.3.
            const int k = problem.layout().betaDifference(1);
            const Real trueDifference = design.beta[1] - design.beta[0];
            // Points into `fit`, which must outlive the interval searches; null when the fit kept
            // no system.
            const NewtonSystem* system = fit.end.system ? &*fit.end.system : nullptr;
            std::optional<Real> se;
            if (fit.end.covariance) se = std::sqrt((*fit.end.covariance)(k, k));
            difference.Add(Inside(HierarchyProfileInterval(
                {.problem = problem, .maximum = fit.end.point, .k = k, .standardError = se, .system = system}, fit), trueDifference));
            // The same as asking whether the truth lies within the estimate ± 1.96 standard
            // errors. An estimate of 0.42 misses 0.3 by 0.12: covered with an error of 0.10
            // (0.196), not with 0.05 (0.098). Without a covariance the study is not counted here,
            // so this n can be smaller than the profile's.
            if (se) differenceWald.Add(std::fabs(fit.end.point.population[k] - trueDifference) <= 1.959963984540054L * *se);
            // The interval found for this element is compared with tauMu itself, not with its
            // logarithm. The floor of 0 keeps the search out of negative values, which a standard
            // deviation cannot take.
            const int l11 = problem.layout().l11();
            tauMu.Add(Inside(
                HierarchyProfileInterval({.problem = problem,
                                          .maximum = fit.end.point,
                                          .k = l11,
                                          .standardError = fit.tauMu.standardError,
                                          .system = system,
                                          .floor = 0.0L},
                                         fit),
                design.tauMu));
            for (int c = 0; c < 2; ++c) hierarchical[c].Add(fit.conditions[c].beta.value);
            const std::array<Mean, 2> means = TwoStage(study);
            // Each study adds one value, its mean over participants, so studies weigh the same
            // however many participants had a maximum.
            for (int c = 0; c < 2; ++c) twoStage[c].Add(static_cast<Real>(means[c].Value()));
        } catch (const QuillonError& error) {
            // An error of this type costs one study and the loop goes on; any other exception ends
            // the run. Messages and progress go to stderr, so stdout carries the summary alone.
            ++failed;
            std::fprintf(stderr, "study %d: %s\n", s + 1, error.what());
        }
        if ((s + 1) % 50 == 0) std::fprintf(stderr, "%d studies\n", s + 1);
    }
    std::printf("%d studies of %d participants x 2 conditions x %d rows x %d trials, %d-point quadrature, seed %llu\n",
                studies, design.participants, design.rows, design.trials, points, static_cast<unsigned long long>(seed));
    std::printf("not fitted: %d; tau_mu on its floor: %d\n", failed, floors);
    std::printf("coverage of the 95%% profile interval of beta_2 - beta_1: %.3f (%d)\n", difference.Share(), difference.n);
    std::printf("coverage of the 95%% Wald interval of beta_2 - beta_1:    %.3f (%d)\n", differenceWald.Share(), differenceWald.n);
    std::printf("coverage of the 95%% profile interval of tau_mu:         %.3f (%d)\n", tauMu.Share(), tauMu.n);
    // The bias is the mean minus the true value, printed with its sign: a mean of 1.0123 for a
    // true 1.0 shows as +0.0123.
    for (int c = 0; c < 2; ++c) {
        std::printf("beta_%d: true %.3f, hierarchical mean %.4f (bias %+.4f), two-stage mean %.4f (bias %+.4f)\n", c + 1,
                    static_cast<double>(design.beta[c]), hierarchical[c].Value(),
                    hierarchical[c].Value() - static_cast<double>(design.beta[c]), twoStage[c].Value(),
                    twoStage[c].Value() - static_cast<double>(design.beta[c]));
    }
    return 0;
}
