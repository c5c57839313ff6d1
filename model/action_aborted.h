#pragma once
// Raised after the user has already been told why the current action cannot
// go on (the message went through ShowMessage). It ends the action, not the
// program. Front ends catch it before QuillonError and show nothing more:
// what() repeats the shown text only for logs and tests.

#include <string>

#include "toolkit/errors.h"

namespace quillon {

class ActionAborted : public QuillonError {
public:
    explicit ActionAborted(const std::string& shownMessage) : QuillonError(shownMessage) {}
};

}  // namespace quillon
