#pragma once
// A study that the hierarchical model cannot be fitted to, with the
// sentence the user sees.

#include "toolkit/errors.h"

namespace quillon {

class HierarchyError : public QuillonError {
public:
    using QuillonError::QuillonError;
};

}  // namespace quillon
