#pragma once
// The default error handler of the desktop program: an event handler runs
// through Guarded, and an exception that ends it is shown in the error box
// with the exception's message; the program goes on. Qt must never see an
// exception leave a slot.

#include <functional>

namespace quillon {

void Guarded(const std::function<void()>& handler);

}  // namespace quillon
