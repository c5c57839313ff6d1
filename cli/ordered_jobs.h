#pragma once
// Work on a list of items, up to `jobs` at a time, with the results handed
// out strictly in the order of the list, each as soon as it and all before it
// are done.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quillon::cli {

template <class Result>
void RunInOrder(int count, int jobs, const std::function<Result(int)>& work,
                const std::function<void(int, Result&)>& emit) {
    if (jobs <= 1 || count <= 1) {
        // On the calling thread, which is the only one that may draw with Qt.
        for (int i = 0; i < count; ++i) {
            Result result = work(i);
            emit(i, result);
        }
        return;
    }
    std::vector<std::optional<Result>> done(count);
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<int> next{0};
    std::vector<std::jthread> workers;
    for (int w = 0; w < std::min(jobs, count); ++w) {
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                Result result = work(i);
                std::lock_guard guard(lock);
                done[i] = std::move(result);
                finished.notify_all();
            }
        });
    }
    for (int i = 0; i < count; ++i) {
        std::unique_lock guard(lock);
        finished.wait(guard, [&] { return done[i].has_value(); });
        Result result = std::move(*done[i]);
        done[i].reset();
        guard.unlock();
        emit(i, result);
    }
}

}  // namespace quillon::cli
