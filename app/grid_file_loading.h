#pragma once
// A count file read for the main window's table: only a regular file, and
// only as many rows as the table holds sensibly.

#include <cstddef>
#include <filesystem>

#include "countfile/count_file_text.h"

namespace quillon {

// Most rows the table takes from a file: far above any real table of
// counts (a fit takes 19), yet a file of millions of lines is refused
// before it is held, rather than filling the memory.
inline constexpr std::size_t kMostGridRows = 100000;

// Reads the count file at `path` as LoadCountFile does. A file that is not
// a regular file (a pipe, a device, which could block or never end) raises
// InOutError before it is opened; one of more than kMostGridRows rows raises
// TooManyRowsInFileError at the first row past them.
CountFileLoad LoadGridFile(const std::filesystem::path& path);

}  // namespace quillon
