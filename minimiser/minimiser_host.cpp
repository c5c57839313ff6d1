/*
 * Default fatal-stop output; std::endl flushes it before the caller rethrows.
 */
#include "minimiser/minimiser_host.h"

#include <iostream>

namespace quillon {

void MinimiserHost::ShowFatalStop(const std::string& text) { std::cout << '\n' << text << std::endl; }

}  // namespace quillon
