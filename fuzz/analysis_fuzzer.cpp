// The whole analysis on small tables decoded from the input: it ends, and
// gives finite minima no worse than the start (the unequal-variance one no
// worse than the equal-variance one), or one of the run's errors.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/run/analysis_run.h"
#include "tests/robustness/random_table.h"
#include "tests/robustness/run_properties.h"

namespace {

// Few rows and counts up to a few thousand keep one run in milliseconds.
constexpr int kMaxRows = 6;
constexpr int kMaxCount = 4000;
constexpr std::size_t kBytesPerCount = 2;

// The first byte gives the rows and the minimiser's seed, then two bytes per
// count; missing bytes read as 0.
quillon::CountTable DecodeTable(const std::uint8_t* data, std::size_t size) {
    auto byteAt = [&](std::size_t i) -> unsigned { return i < size ? data[i] : 0u; };
    const int rows = 1 + static_cast<int>(byteAt(0) % kMaxRows);
    quillon::CountTable table;
    std::size_t at = 1;
    for (int r = 0; r < rows; ++r) {
        quillon::CountRow& row = table.emplace_back();
        for (std::string& cell : row) {
            const unsigned raw = byteAt(at) | byteAt(at + 1) << 8;
            cell = std::to_string(raw % (kMaxCount + 1));
            at += kBytesPerCount;
        }
    }
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quillon::CountTable table = DecodeTable(data, size);
    quillon::RunSettings settings;
    settings.equal.seed = size > 0 ? data[0] : 0;
    settings.unequal.seed = settings.equal.seed;
    const quillon::RunResult result = quillon::RunAnalysis(table, settings);
    const std::vector<std::string> violations = quillon::RunPropertyViolations(table, result);
    if (violations.empty()) return 0;
    for (const std::string& violation : violations) std::fprintf(stderr, "%s\n", violation.c_str());
    std::fprintf(stderr, "%s", quillon::TableText(table).c_str());
    std::abort();
}
