#pragma once
// What one quillon-fit command fits, one table at a time: each count file,
// or with --by each table of each long-format file, read only as the fits
// make room (so memory stays flat however many tables there are).

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "api/long_format_fit.h"
#include "cli/cli_options.h"
#include "cli/file_failure.h"
#include "cli/file_fit.h"
#include "countfile/long_format_reader.h"

namespace quillon::cli {

// The name of standard input among the files.
inline constexpr const char* kStandardInput = "-";

struct TableJob {
    std::string path;
    // A table of long-format data; none: the count file at path.
    std::optional<LongFormatTable> table;
    api::CountColumns countColumns{};  // the input columns of the table's counts
    // Reading the long-format file failed here; nothing of it follows.
    std::optional<FileFailure> failure;
};

class TableJobs {
public:
    explicit TableJobs(const CliOptions& options) : options_(options) {}

    // The next table, or nothing after the last.
    std::optional<TableJob> Next();

private:
    std::optional<TableJob> NextOfLongFormat();
    std::optional<TableJob> Open(const std::string& path);

    const CliOptions& options_;
    std::size_t nextFile_ = 0;
    std::string path_;  // of the long-format file being read
    std::unique_ptr<std::ifstream> file_;
    std::istream* in_ = nullptr;  // file_ or standard input
    long tablesOfFile_ = 0;       // given so far from the file being read
    std::optional<LongFormatReader> reader_;
};

// How many tables TableJobs will give, where that is known before fitting:
// the count files, or the tables of long-format files that are all regular
// files (a pipe, a terminal or standard input can be read only once). Reads
// each long-format file through once.
std::optional<long> TableCount(const CliOptions& options);

using api::RefusedTable;

// Fits the job's table (or reads and fits its count file) with `settings`;
// a long-format table's failures name its input line and column.
FileFit FitJob(const TableJob& job, const CliOptions& options, const FileFitSettings& settings);

}  // namespace quillon::cli
