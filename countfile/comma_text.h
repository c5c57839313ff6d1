#pragma once
// Splitting a line of the count file into fields.

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// Splits `line` as comma text: fields are separated by a comma or by blanks
// (any character with a code from 1 to 32), blanks around commas are ignored,
// adjacent commas enclose an empty field and a trailing comma gives an empty
// last field. A field that begins with a double quote runs to the next lone
// double quote, with each doubled quote inside standing for one; an unclosed
// quoted field runs to the end of the line. An empty or blank line gives no
// fields.
std::vector<std::string> SplitCommaText(std::string_view line);

}  // namespace quillon
