/*
 * Looks at the kind of file before opening it, then reads with a row cap and turns an overrun into
 * an exception, so a load cut off at the cap never reaches the caller.
 */
#include "app/grid_file_loading.h"

#include <system_error>

#include "countfile/count_file.h"
#include "countfile/count_file_errors.h"

namespace quillon {

CountFileLoad LoadGridFile(const std::filesystem::path& path) {
    // A missing file and a folder are left to the load, which names them.
    std::error_code unknown;
    // The error_code overload returns a failure as a file type instead of throwing. Links are
    // followed, so a link to a regular file passes.
    const std::filesystem::file_type type = std::filesystem::status(path, unknown).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::directory &&
        type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none) {
        throw InOutError(Said(QUILLON_SENTENCE("CountFile", "Not a regular file (a pipe or a device): %1"),
                              {Words(path.string())}));
    }
    CountFileLoad load = LoadCountFile(path, {kMostGridRows, PastRowLimit::Stop});
    if (load.pastLimit) throw TooManyRowsInFileError(kMostGridRows);
    return load;
}

}  // namespace quillon
