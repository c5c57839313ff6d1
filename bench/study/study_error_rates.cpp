// How often the likelihood-ratio tests of a common mu_s reject at 5 %:
// participants of three conditions drawn with equal mu_s (the share is the
// type-I error rate; it should be 5 ± 1.5 %) and with one condition's mu_s
// 0.3 higher (the share is the power). Equal variance tests separate →
// common on tables drawn with sigma_s = 1; unequal variance tests
// common_sigma → common on tables drawn with sigma_s = 1.2. A measurement,
// not a test: run by hand (study_error_rates [participants per setting]).

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/study/group_summary.h"
#include "bench/study/drawn_study.h"

namespace quillon {
namespace {

constexpr std::uint64_t kSeed = 2027;
// The difference in mu_s whose power is measured.
constexpr Real kEffect = 0.3L;
constexpr Real kMuS = 1.0L;

struct Setting {
    const char* name;
    Real sigmaS;
    BinormalVariant variant;
    JointModelName from;  // the test of a common mu_s in this variance family
};

const Setting kSettings[] = {
    {"equal variance (sigma_s 1), separate -> common", 1.0L, BinormalVariant::Equal, JointModelName::Separate},
    {"unequal variance (sigma_s 1.2), common_sigma -> common", 1.2L, BinormalVariant::Unequal,
     JointModelName::CommonSigma},
};

std::vector<SummaryParticipant> Compare(const Setting& setting, const std::vector<Real>& muS, int participants,
                                        std::mt19937_64& random) {
    CompareSettings settings;
    settings.way = FitWay::Direct;
    std::vector<SummaryParticipant> compared;
    for (int k = 0; k < participants; ++k) {
        SummaryParticipant participant{"p" + std::to_string(k + 1), std::nullopt, ""};
        const std::vector<StudyTable> tables = DrawParticipant(muS, setting.sigmaS, random);
        try {
            participant.comparison = CompareConditions(tables, settings);
        } catch (const std::exception& error) {
            participant.failure = error.what();
        }
        compared.push_back(std::move(participant));
    }
    return compared;
}

void Report(const char* what, const Setting& setting, const std::vector<SummaryParticipant>& compared) {
    const GroupSummary summary = SummariseGroup(compared);
    for (const RejectionSummary& r : summary.rejections) {
        if (r.variant != setting.variant || r.from != setting.from || r.to != JointModelName::Common) continue;
        std::printf("  %-11s rejected %5.1f %%  (%d of %d tested; %zu untested, %zu failed)\n", what,
                    r.tested > 0 ? 100.0 * r.rejected / r.tested : 0.0, r.rejected, r.tested, r.untested.size(),
                    summary.failed.size());
    }
}

void Measure(const Setting& setting, int participants, std::mt19937_64& random) {
    const auto start = std::chrono::steady_clock::now();
    std::printf("%s; %d participants, 3 conditions of %zu rows x %d trials\n", setting.name, participants,
                kDrawnCriteria.size(), kDrawnTrialsPerGroup);
    Report("type I", setting, Compare(setting, {kMuS, kMuS, kMuS}, participants, random));
    Report("power 0.3", setting, Compare(setting, {kMuS, kMuS, kMuS + kEffect}, participants, random));
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("  %.1f s\n", seconds.count());
    std::fflush(stdout);
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
    const int participants = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (participants < 1) {
        std::fprintf(stderr, "usage: study_error_rates [participants per setting, at least 1]\n");
        return 2;
    }
    std::mt19937_64 random(quillon::kSeed);
    for (const quillon::Setting& setting : quillon::kSettings) quillon::Measure(setting, participants, random);
    return 0;
}
