/*
 * Runs tasks one after another, in the order given, on a single long-lived thread. Run queues a
 * task under lock_ and wakes Serve, which takes it from the front; its end or its exception
 * travels back through the future. The destructor sets closed_, and Serve returns once the queue
 * is empty as well.
 */
#include "analysis/run/second_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace quillon {
namespace {

class SecondThread {
public:
    SecondThread() : thread_([this] { Serve(); }) {}

    ~SecondThread() {
        {
            const std::lock_guard guard(lock_);
            closed_ = true;
        }
        changed_.notify_all();
    }  // thread_ joins, after the tasks still waiting

    std::future<void> Run(std::function<void()> task) {
        if (std::this_thread::get_id() == thread_.get_id()) {
            std::packaged_task<void()> now(std::move(task));
            now();
            return now.get_future();
        }
        std::packaged_task<void()> later(std::move(task));
        // Taken before the move below, after which `later` no longer holds the task.
        std::future<void> end = later.get_future();
        {
            const std::lock_guard guard(lock_);
            waiting_.push_back(std::move(later));
        }
        changed_.notify_all();
        return end;
    }

private:
    void Serve() {
        for (;;) {
            std::unique_lock guard(lock_);
            changed_.wait(guard, [this] { return closed_ || !waiting_.empty(); });
            if (waiting_.empty()) return;
            std::packaged_task<void()> task = std::move(waiting_.front());
            waiting_.pop_front();
            // Released before the task runs, so that other threads can queue more work meanwhile.
            guard.unlock();
            task();
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::packaged_task<void()>> waiting_;
    bool closed_ = false;
    std::jthread thread_;  // last: it starts once the members it uses exist
};

}  // namespace

std::future<void> OnSecondThread(std::function<void()> task) {
    // Made on the first call, so a process that gives it no task starts no thread.
    static SecondThread second;
    return second.Run(std::move(task));
}

}  // namespace quillon
