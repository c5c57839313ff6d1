#pragma once
// A study that cannot be compared as given: too few conditions, or a
// condition's table that cannot be read as the design asks. The message is
// one sentence for the user.

#include <stdexcept>

namespace quillon {

class StudyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quillon
