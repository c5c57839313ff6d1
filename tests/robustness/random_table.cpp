#include "tests/robustness/random_table.h"

#include <cmath>

#include "countfile/count_file_text.h"

namespace quillon {
namespace {

// SplitMix64: small, fast and the same everywhere, unlike the standard
// library's distributions.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [low, high].
    int Between(int low, int high) { return low + static_cast<int>(Next() % (high - low + 1)); }
    bool OneIn(int n) { return Next() % n == 0; }
    // From 0 to kMaxRandomCount with every order of magnitude equally likely.
    int AnyScale() {
        const int digits = Between(0, 6);
        return Between(0, static_cast<int>(std::pow(10, digits)) - (digits == 6 ? 0 : 1));
    }

private:
    std::uint64_t state_;
};

enum class RowShape { Typical, Huge, Tiny, NoFalseAlarms, NoMisses, AllHits, AnyScale, Count };

// Total of a tiny row's trials of one kind: at least one, so the row is valid.
constexpr int kTinyMax = 2;
// Typical experiments have tens to hundreds of trials per cell.
constexpr int kTypicalMax = 1000;
// Huge totals: every cell within a tenth of the largest count.
constexpr int kHugeMin = kMaxRandomCount - kMaxRandomCount / 10;

// A yes/no pair of a tiny row with at least one trial.
void TinyPair(SeededRandom& random, int& yes, int& no) {
    yes = random.Between(0, kTinyMax);
    no = random.Between(yes == 0 ? 1 : 0, kTinyMax);
}

std::array<int, kCountColumns> RandomRow(SeededRandom& random, RowShape shape) {
    std::array<int, kCountColumns> c{};
    for (int& count : c) {
        switch (shape) {
            case RowShape::Typical: count = random.Between(1, kTypicalMax); break;
            case RowShape::Huge: count = random.Between(kHugeMin, kMaxRandomCount); break;
            default: count = random.Between(1, kMaxRandomCount); break;
        }
    }
    switch (shape) {
        case RowShape::Tiny:
            TinyPair(random, c[kYesNoise], c[kNoNoise]);
            TinyPair(random, c[kYesSignal], c[kNoSignal]);
            break;
        case RowShape::NoFalseAlarms: c[kYesNoise] = 0; break;  // false-alarm rate 0
        case RowShape::NoMisses: c[kNoSignal] = 0; break;       // hit rate 1
        case RowShape::AllHits:                                 // rates 0 and 1 at once
            c[kYesNoise] = 0;
            c[kNoSignal] = 0;
            break;
        case RowShape::AnyScale:
            for (int& count : c) count = random.AnyScale();
            if (c[kYesNoise] + c[kNoNoise] == 0) c[kNoNoise] = 1;
            if (c[kYesSignal] + c[kNoSignal] == 0) c[kYesSignal] = 1;
            break;
        default: break;
    }
    return c;
}

RowShape AnyShape(SeededRandom& random) {
    return static_cast<RowShape>(random.Between(0, static_cast<int>(RowShape::Count) - 1));
}

}  // namespace

CountTable RandomTable(std::uint64_t seed) {
    SeededRandom random(seed);
    const int rows = random.Between(1, kMaxRandomRows);
    // A quarter of the tables have one shape throughout (all huge, all tiny...).
    const bool uniform = random.OneIn(4);
    const RowShape tableShape = AnyShape(random);
    CountTable table;
    for (int i = 0; i < rows; ++i) {
        const std::array<int, kCountColumns> counts = RandomRow(random, uniform ? tableShape : AnyShape(random));
        CountRow& row = table.emplace_back();
        for (int c = 0; c < kCountColumns; ++c) row[c] = std::to_string(counts[c]);
    }
    // Now and then a row without Noise or without Signal trials, which the run must refuse.
    if (random.OneIn(50)) {
        CountRow& row = table[random.Between(0, rows - 1)];
        const int first = random.OneIn(2) ? kYesNoise : kYesSignal;
        row[first] = row[first + 1] = "0";
    }
    return table;
}

std::string TableText(const CountTable& table) { return CountFileText(table); }

}  // namespace quillon
