#pragma once
// Work on the participants of a study shared among threads: the
// participants' integrals are independent, so each evaluation of the
// likelihood hands them out and waits for all.

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace quillon {

// Calls work(i) for every i in [0, count) on up to `jobs` threads (the
// calling one among them). The first exception of any call is raised here
// after every thread has ended; the others' work stops at the next index.
template <class Work>
void ParallelFor(int jobs, int count, const Work& work) {
    const int threads = std::clamp(jobs, 1, std::max(count, 1));
    if (threads == 1) {
        for (int i = 0; i < count; ++i) work(i);
        return;
    }
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto run = [&] {
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(run);
    run();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace quillon
