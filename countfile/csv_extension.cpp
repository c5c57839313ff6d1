#include "countfile/csv_extension.h"

namespace quillon {

namespace {
// A name needs a character before the extension for the extension to count.
constexpr std::size_t kShortestNameWithExtension = 5;
}  // namespace

std::string AddCsvExtension(const std::string& name) {
    bool hasExtension = name.size() >= kShortestNameWithExtension &&
                        (name.ends_with(".csv") || name.ends_with(".CSV"));
    return hasExtension ? name : name + ".csv";
}

}  // namespace quillon
