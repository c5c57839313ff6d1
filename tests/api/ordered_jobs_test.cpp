// Files fitted several at a time: results come out in the order of the
// arguments, only a few wait at any time however many files there are, and
// a failed write of a result or a failed work item stops the work.

#include "api/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace quillon::api {
namespace {

constexpr int kItems = 2000;

// The items 0 .. count - 1, by their index, through the stream form.
template <class Result>
void RunIndicesInOrder(int count, int jobs, const std::function<Result(int)>& work,
                       const std::function<void(int, Result&)>& emit) {
    int nextIndex = 0;
    RunInOrder<int, std::pair<int, Result>>(
        [&]() -> std::optional<int> {
            if (nextIndex == count) return std::nullopt;
            return nextIndex++;
        },
        jobs, [&](int& index) { return std::pair<int, Result>(index, work(index)); },
        [&](std::pair<int, Result>& result) { emit(result.first, result.second); });
}

TEST(RunInOrderTest, EmitsEveryResultInOrderWithFewWaiting) {
    for (const int jobs : {1, 2, 8}) {
        std::atomic<int> begun{0};
        std::vector<int> emitted;
        int mostAhead = 0;
        RunIndicesInOrder<int>(
            kItems, jobs,
            [&](int i) {
                ++begun;
                // Early items are slow, so later ones finish first and wait.
                if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return i * 3;
            },
            [&](int i, int& result) {
                EXPECT_EQ(result, i * 3);
                emitted.push_back(i);
                mostAhead = std::max(mostAhead, begun.load() - static_cast<int>(emitted.size()));
            });
        ASSERT_EQ(emitted.size(), static_cast<std::size_t>(kItems)) << jobs << " jobs";
        for (int i = 0; i < kItems; ++i) ASSERT_EQ(emitted[i], i) << jobs << " jobs";
        // Begun but not emitted: the waiting window and one under way per job.
        EXPECT_LE(mostAhead, jobs * kResultsWaitingPerJob + jobs) << jobs << " jobs";
    }
}

TEST(RunInOrderTest, FailedEmitStopsNewWorkAndPassesTheError) {
    for (const int jobs : {1, 4}) {
        std::atomic<int> begun{0};
        EXPECT_THROW(RunIndicesInOrder<int>(
                         kItems, jobs, [&](int i) { return ++begun, i; },
                         [&](int i, int&) {
                             if (i == 10) throw std::runtime_error("standard output is full");
                         }),
                     std::runtime_error);
        EXPECT_LE(begun.load(), 11 + jobs * kResultsWaitingPerJob + jobs) << jobs << " jobs";
    }
}

// Memory running out on a worker reaches the caller after the results
// before it, instead of ending the process.
TEST(RunInOrderTest, FailedWorkPassesItsErrorInOrder) {
    for (const int jobs : {1, 2, 4}) {
        std::vector<int> emitted;
        EXPECT_THROW(RunIndicesInOrder<int>(
                         kItems, jobs,
                         [&](int i) {
                             if (i == 10) throw std::bad_alloc();
                             return i;
                         },
                         [&](int i, int&) { emitted.push_back(i); }),
                     std::bad_alloc);
        EXPECT_EQ(emitted.size(), 10u) << jobs << " jobs";
    }
}

}  // namespace
}  // namespace quillon::api
