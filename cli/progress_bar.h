#pragma once
// The one-line progress bar of a run over many tables, on standard error
// when that is a terminal: tables done of all, the rate, the time left.
// Without a known total it shows the tables done and the rate.

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace quillon::cli {

class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;

    // `total`: the tables to come, where known.
    ProgressBar(std::FILE* out, std::optional<long> total);

    // One more table done; redraws at most a few times a second.
    void TableDone();
    // Takes the bar off the line before other text is written there.
    void Clear();
    // Takes the bar off at the end.
    ~ProgressBar() { Clear(); }

    // The line for `done` tables after `elapsed` (seconds), without the
    // carriage return: "[#####-----] 12/40 tables, 3.1/s, 9 s left".
    static std::string Line(long done, std::optional<long> total, double elapsed);

private:
    void Draw();

    std::FILE* out_;
    std::optional<long> total_;
    long done_ = 0;
    Clock::time_point start_ = Clock::now();
    Clock::time_point drawn_{};
    std::size_t shownWidth_ = 0;  // characters on the line now; 0: nothing shown
};

}  // namespace quillon::cli
