#pragma once
// Work on a stream of items, up to `jobs` at a time, with the results handed
// out strictly in the order of the stream, each as soon as it and all before
// it are done. Items are taken from the stream only as room frees up, so
// however long the stream, at most a few items per job are held at once.
// When `next`, `work` or `emit` raises, no new item is begun, the items
// under way finish, and the error passes on (one of `work`'s in the order of
// its item, as its result would have).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace quillon::api {

// Items begun or waiting but not yet handed out, per job: enough to keep
// every job busy, few enough that memory stays flat however long the stream.
// Results leave in order, so one slow table (18 rows with their profile
// intervals take ten or more times a typical table's time) holds back every
// result after it: with 2 per job the other jobs ran dry behind it and two
// jobs did the work of one and a quarter; with 32 they keep going.
inline constexpr int kResultsWaitingPerJob = 32;

// `next` gives the next item or nothing at the end; it and `emit` run on the
// calling thread, `work` on the workers (on the calling thread too with one
// job).
template <class Item, class Result>
void RunInOrder(const std::function<std::optional<Item>()>& next, int jobs, const std::function<Result(Item&)>& work,
                const std::function<void(Result&)>& emit) {
    if (jobs <= 1) {
        for (std::optional<Item> item = next(); item; item = next()) {
            Result result = work(*item);
            emit(result);
        }
        return;
    }
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::pair<std::size_t, Item>> waiting;
    // Each item's result, or what its work raised.
    std::map<std::size_t, std::variant<Result, std::exception_ptr>> done;
    bool closed = false;  // no more items will come
    std::vector<std::jthread> workers;
    // Ends the workers on every way out, also when `next` or `emit` raises.
    struct Closer {
        std::function<void()> close;
        ~Closer() { close(); }
    };
    for (int w = 0; w < jobs; ++w) {
        workers.emplace_back([&] {
            for (;;) {
                std::unique_lock guard(lock);
                changed.wait(guard, [&] { return closed || !waiting.empty(); });
                if (waiting.empty()) return;  // closed
                auto [index, item] = std::move(waiting.front());
                waiting.pop_front();
                guard.unlock();
                std::variant<Result, std::exception_ptr> outcome;
                try {
                    outcome = work(item);
                } catch (...) {
                    outcome = std::current_exception();
                }
                guard.lock();
                done.emplace(index, std::move(outcome));
                changed.notify_all();
            }
        });
    }
    const Closer closer{[&] {
        {
            std::lock_guard guard(lock);
            closed = true;
            waiting.clear();
        }
        changed.notify_all();
        workers.clear();  // joins them
    }};
    const std::size_t room = static_cast<std::size_t>(jobs) * kResultsWaitingPerJob;
    std::size_t taken = 0;
    bool ended = false;
    for (std::size_t emitted = 0;; ++emitted) {
        while (!ended && taken - emitted < room) {
            std::optional<Item> item = next();
            if (!item) {
                ended = true;
                break;
            }
            std::lock_guard guard(lock);
            waiting.emplace_back(taken++, std::move(*item));
            changed.notify_all();
        }
        if (emitted == taken) return;
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return done.count(emitted) > 0; });
        auto node = done.extract(emitted);
        guard.unlock();
        if (auto* error = std::get_if<std::exception_ptr>(&node.mapped())) std::rethrow_exception(*error);
        emit(std::get<Result>(node.mapped()));
    }
}

}  // namespace quillon::api
