#pragma once
// Saving and loading the count file.

#include <filesystem>

#include "countfile/count_file_text.h"
#include "model/count_row.h"

namespace quillon {

// Writes the count file of `table` to `path` (the name as given: apply
// AddCsvExtension first). The file is replaced atomically: a save that fails
// leaves an existing file as it was and raises InOutError. A link is followed
// and a device written into (see WriteFileAtomically).
void SaveCountFile(const std::filesystem::path& path, const CountTable& table);

// Reads the count file at `path`. Raises InOutError when it cannot be opened
// or read and NotTextFileError when it holds a NUL byte; a short line comes
// back in the result with the rows up to it (see CountFileLoad), and so does
// a file of more rows than `limit` (see ReadCountFile).
CountFileLoad LoadCountFile(const std::filesystem::path& path, RowLimit limit = {});

}  // namespace quillon
