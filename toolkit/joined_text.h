#pragma once
// A list of texts as one, as every front end writes a list in a cell.

#include <string>
#include <vector>

namespace quillon {

inline std::string JoinedText(const std::vector<std::string>& texts, const char* separator) {
    std::string joined;
    for (std::size_t k = 0; k < texts.size(); ++k) joined += (k > 0 ? separator : "") + texts[k];
    return joined;
}

}  // namespace quillon
