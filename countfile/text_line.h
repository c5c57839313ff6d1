#pragma once
// Reading a line of text written on any system.

#include <cstddef>
#include <istream>
#include <string>

namespace quillon {

// Reads the next line of `in` into `line`, without its line end, taking one
// pass over the input. A line ends at LF (Unix), CR LF (Windows) or a lone CR
// (old Mac OS); CR LF is a single line end, so "a\r\n" and "a\r" both hold the
// one line "a". Like std::getline, sets eofbit when the input ends before a
// line end and badbit when reading fails.
//
// A line longer than `maxLength` bytes is not read to its end: `line` then
// holds its first maxLength + 1 bytes and the result is false.
bool GetTextLine(std::istream& in, std::string& line, std::size_t maxLength);

}  // namespace quillon
