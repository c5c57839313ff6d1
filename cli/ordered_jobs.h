#pragma once
// Work on a list of items, up to `jobs` at a time, with the results handed
// out strictly in the order of the list, each as soon as it and all before it
// are done.

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon::cli {

// Results that may wait for an earlier, slower item, per job: enough to
// keep every job busy, few enough that memory stays flat however long the
// list is.
inline constexpr int kResultsWaitingPerJob = 2;

// Work and emit run for items 0 to count - 1. When `emit` raises, no new
// item is begun, the items under way finish, and the error passes on.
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
    const int window = jobs * kResultsWaitingPerJob;
    std::map<int, Result> done;  // finished, not yet emitted
    std::mutex lock;
    std::condition_variable changed;
    int next = 0;     // the next item to begin
    int emitted = 0;  // items handed out
    bool stopped = false;
    const auto worker = [&] {
        std::unique_lock guard(lock);
        for (;;) {
            changed.wait(guard, [&] { return stopped || next >= count || next < emitted + window; });
            if (stopped || next >= count) return;
            const int i = next++;
            guard.unlock();
            Result result = work(i);
            guard.lock();
            done.emplace(i, std::move(result));
            changed.notify_all();
        }
    };
    std::vector<std::jthread> workers;
    for (int w = 0; w < std::min(jobs, count); ++w) workers.emplace_back(worker);
    try {
        for (int i = 0; i < count; ++i) {
            std::unique_lock guard(lock);
            changed.wait(guard, [&] { return done.contains(i); });
            auto item = done.extract(i);
            guard.unlock();
            emit(i, item.mapped());
            guard.lock();
            emitted = i + 1;
            changed.notify_all();
        }
    } catch (...) {
        {
            std::lock_guard guard(lock);
            stopped = true;
        }
        changed.notify_all();
        workers.clear();  // joins them
        throw;
    }
}

}  // namespace quillon::cli
