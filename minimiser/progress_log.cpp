#include "minimiser/progress_log.h"

namespace quillon {

namespace {
// The memo's text as designed, shown until progress lines push it out.
const char* const kInitialLine = "Memo1";
// Lines kept before a new one is added, so the memo never holds more than 21.
constexpr std::size_t kLinesKeptBeforeAdd = 20;
}  // namespace

ProgressLog::ProgressLog() : lines_{kInitialLine} {}

void ProgressLog::Add(const std::string& text) {
    while (lines_.size() > kLinesKeptBeforeAdd) lines_.erase(lines_.begin());
    lines_.push_back(text);
}

}  // namespace quillon
