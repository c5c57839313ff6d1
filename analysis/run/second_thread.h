#pragma once
// The one thread that concurrent runs give their unequal-variance fit to,
// kept for the life of the process: made anew for every run, a thread costs
// more than the fit and statistics of a small table (its stack's pages are
// faulted in again each time).

#include <functional>
#include <future>

namespace quillon {

// Runs task on the second thread after the tasks given before it, and
// returns at once; the future holds its end (or what it raised). Called
// from the second thread itself (a run started inside another run's
// unequal-variance fit), the task runs at once on the calling thread, as
// waiting for the thread there would never end.
std::future<void> OnSecondThread(std::function<void()> task);

}  // namespace quillon
