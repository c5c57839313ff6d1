// Where a table's time goes: every count file of a folder (the many-tables
// benchmark's, bench/many_tables) through each stage of quillon-fit's
// default analysis, both models, one thread, reported per table:
//   Way           the direct way to each maximum, without the account's
//                 boundary searches (sigma_s's floor, its growth)
//   WayAndAccount the same with them: the account is the difference
//   Assessment    standard errors, tests of fit and every profile interval
//   Intervals     the profile intervals alone: Assessment less these is the
//                 standard errors and tests of fit
//   WholeTable    the entry every front end calls (api::FitTable)
// Usage: quillon-bench-table-costs [benchmark flags] FOLDER

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/maximum/way_end.h"
#include "analysis/run/deviate_start.h"
#include "analysis/run/model_fit.h"
#include "analysis/run/table_reading.h"
#include "analysis/run/yes_no_facts.h"
#include "analysis/statistics/model_statistics.h"
#include "analysis/statistics/run_statistics.h"
#include "api/table_fit.h"
#include "countfile/count_file.h"
#include "model/likelihood.h"

namespace quillon {
namespace {

constexpr BinormalVariant kVariants[] = {BinormalVariant::Equal, BinormalVariant::Unequal};

struct Table {
    CountTable counts;
    FitData data;
    // The maxima of both models, as the direct way reaches them.
    PolishResult equal;
    PolishResult unequal;
    // Their statistics, for the standard errors that set each profile's first step.
    RunStatistics statistics;
};

std::vector<Table>& Tables() {
    static std::vector<Table> tables;
    return tables;
}

std::vector<RealVector> Starts(const FitData& data, BinormalVariant variant) {
    return {DeviateStart(data, variant), StartVector(variant, data.NData)};
}

ReachedMaximum Reach(const FitData& data, BinormalVariant variant, bool account) {
    TableFacts facts = YesNoTableFacts(data, variant);
    if (!account) {
        facts.floorStart.reset();
        facts.sigmaGrowthInfimum.reset();
    }
    return ReachMaximumDirectly(YesNoObjective(data, variant), Starts(data, variant), facts);
}

// Reads every count file of the folder that a fit takes, and fits it once.
void LoadTables(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".csv") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const std::filesystem::path& path : paths) {
        Table table;
        table.counts = LoadCountFile(path).rows;
        try {
            ReadCountTable(table.counts, table.data);
        } catch (const InvalidTableError&) {
            continue;
        }
        if (table.data.NData < 1 || table.data.NData > kMaxVariables - kUnequalCriteriaOffset) continue;
        table.equal = Reach(table.data, BinormalVariant::Equal, true).polish;
        table.unequal = Reach(table.data, BinormalVariant::Unequal, true).polish;
        table.statistics = AssessRun(table.data, table.equal, table.unequal);
        Tables().push_back(std::move(table));
    }
}

// The time per table.
void PerTable(benchmark::State& state) {
    state.counters["per_table"] =
        benchmark::Counter(static_cast<double>(Tables().size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Way(benchmark::State& state, bool account) {
    for (auto _ : state) {
        for (const Table& table : Tables()) {
            for (BinormalVariant variant : kVariants) benchmark::DoNotOptimize(Reach(table.data, variant, account));
        }
    }
    PerTable(state);
}
BENCHMARK_CAPTURE(Way, WithoutAccount, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Way, WithAccount, true)->Unit(benchmark::kMillisecond);

void Assessment(benchmark::State& state) {
    for (auto _ : state) {
        for (const Table& table : Tables()) benchmark::DoNotOptimize(AssessRun(table.data, table.equal, table.unequal));
    }
    PerTable(state);
}
BENCHMARK(Assessment)->Unit(benchmark::kMillisecond);

// The intervals AddProfileIntervals finds, each on its own, with the
// standard error that sets its first step.
struct Target {
    ProfileTarget target;
    std::optional<Real> se;
};

std::vector<Target> Targets(const BinormalObjective& objective, const ModelStatistics& s) {
    std::vector<Target> targets{{{ProfiledQuantity::MuS}, s.muS.se}};
    if (objective.sigmaFree()) {
        targets.push_back({{ProfiledQuantity::SigmaS}, s.sigmaS.se});
        targets.push_back({{ProfiledQuantity::A}, s.a.se});
        targets.push_back({{ProfiledQuantity::DA}, s.dA.se});
    }
    const std::vector<int> unbounded = objective.unboundedParameters();
    for (int i = 1; i <= objective.criterionCount(); ++i) {
        const int index = objective.firstCriterion() + i - 1;
        if (std::find(unbounded.begin(), unbounded.end(), index) == unbounded.end()) {
            targets.push_back({{ProfiledQuantity::Criterion, i}, s.lambda[static_cast<std::size_t>(i) - 1].se});
        }
    }
    return targets;
}

void Intervals(benchmark::State& state) {
    for (auto _ : state) {
        for (const Table& table : Tables()) {
            for (BinormalVariant variant : kVariants) {
                const YesNoObjective objective(table.data, variant);
                const bool equal = variant == BinormalVariant::Equal;
                const PolishResult& fit = equal ? table.equal : table.unequal;
                if (!fit.polished() || LocationRunsOff(objective)) continue;
                const ModelStatistics& s = (equal ? table.statistics.equal : table.statistics.unequal).statistics;
                for (const Target& target : Targets(objective, s)) {
                    benchmark::DoNotOptimize(FindProfileInterval(objective, fit, target.target, target.se));
                }
            }
        }
    }
    PerTable(state);
}
BENCHMARK(Intervals)->Unit(benchmark::kMillisecond);

void WholeTable(benchmark::State& state) {
    api::TableSettings settings;
    settings.schedule = FitSchedule::InOrder;
    for (auto _ : state) {
        for (const Table& table : Tables()) benchmark::DoNotOptimize(api::FitTable(table.counts, settings));
    }
    PerTable(state);
}
BENCHMARK(WholeTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::cerr << "Usage: quillon-bench-table-costs [benchmark flags] FOLDER\n";
        return 2;
    }
    quillon::LoadTables(argv[1]);
    std::cerr << quillon::Tables().size() << " tables\n";
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
