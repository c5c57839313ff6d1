#include "toolkit/show_message.h"

#include <mutex>
#include <utility>

#include "toolkit/standard_error_message.h"

namespace quillon {
namespace {

// The installed handler, guarded so that a worker thread of the command line
// may show a message while another installs a handler.
std::mutex handlerMutex;
MessageHandler installedHandler;

// Messages are shown one at a time; recursive so that a handler may itself
// show a message.
std::recursive_mutex showMutex;

}  // namespace

void ShowMessage(const std::string& text) {
    MessageHandler handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = installedHandler;
    }
    std::lock_guard lock(showMutex);
    if (handler) {
        handler(text);
    } else {
        ShowMessageWithoutHandler(text);
    }
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    std::lock_guard lock(handlerMutex);
    return std::exchange(installedHandler, std::move(handler));
}

}  // namespace quillon
