#include "countfile/count_file.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "countfile/atomic_file.h"
#include "countfile/count_file_errors.h"

namespace quillon {

void SaveCountFile(const std::filesystem::path& path, const CountTable& table) {
    WriteFileAtomically(path, CountFileText(table));
}

CountFileLoad LoadCountFile(const std::filesystem::path& path, RowLimit limit) {
    // A folder opens like a file here but reads as nothing; refuse it as the
    // platform does.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) throw InOutError(EISDIR, path.string());
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InOutError(errno, path.string());
    return ReadCountFile(in, limit);
}

}  // namespace quillon
