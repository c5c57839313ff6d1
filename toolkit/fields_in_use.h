#pragma once
// How many fields of a split line hold something: empty fields after the
// last text (a trailing separator, spreadsheet padding) carry nothing to keep.

#include <algorithm>
#include <string>
#include <vector>

namespace quillon {

inline int FieldsInUse(const std::vector<std::string>& fields) {
    const auto lastUsed =
        std::find_if(fields.rbegin(), fields.rend(), [](const std::string& field) { return !field.empty(); });
    return static_cast<int>(fields.rend() - lastUsed);
}

}  // namespace quillon
