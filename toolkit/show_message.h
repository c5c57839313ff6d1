#pragma once
// The one seam through which the core shows a message to the user. The
// desktop program installs a modal message box; the command line and the
// tests install their own handlers. Without a handler the text goes to
// standard error.

#include <functional>
#include <string>

namespace quillon {

using MessageHandler = std::function<void(const std::string& text)>;

// Shows `text` through the installed handler and returns when the user has
// acknowledged it.
void ShowMessage(const std::string& text);

// Installs `handler` (an empty one restores the default) and returns the
// previous one, so a scope can put it back.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace quillon
