// Splitting one line into fields, on any bytes: it ends, every plain field is
// free of separators, and fields joined by commas split back the same.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "countfile/comma_text.h"

namespace {

bool IsSeparator(char c) { return c == ',' || (c != '\0' && static_cast<unsigned char>(c) <= ' '); }

void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> fields = quillon::SplitCommaText(line);
    // Each field but a trailing empty one consumes a character at least.
    Require(fields.size() <= line.size() + 1);
    std::size_t characters = 0;
    for (const std::string& field : fields) characters += field.size();
    Require(characters <= line.size());

    const bool quoted = line.find('"') != std::string_view::npos;
    if (quoted) return 0;
    for (const std::string& field : fields) Require(std::none_of(field.begin(), field.end(), IsSeparator));
    // Without quotes, fields joined by single commas split back the same; a
    // lone empty field (a comma followed by blanks) joins to an empty line,
    // which has no fields.
    if (fields.size() == 1 && fields[0].empty()) return 0;
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i > 0 ? "," : "") + fields[i];
    Require(quillon::SplitCommaText(joined) == fields);
    return 0;
}
