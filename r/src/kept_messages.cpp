/*
 * Gathers message texts in one shared list, guarded by a mutex so that threads can add while
 * another empties it.
 */
#include "kept_messages.h"

#include <mutex>
#include <utility>

namespace quillon::r {
namespace {

std::mutex keptMutex;
std::vector<std::string> kept;

}  // namespace

void KeepMessage(const std::string& text) {
    std::lock_guard lock(keptMutex);
    kept.push_back(text);
}

std::vector<std::string> TakeMessages() {
    std::lock_guard lock(keptMutex);
    return std::exchange(kept, {});
}

}  // namespace quillon::r
