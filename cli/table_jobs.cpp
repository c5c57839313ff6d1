/*
 * Hands out what is to be fitted, one job per call, and fits such a job. A job holds a table, a
 * read failure, or just a path, which stands for a count file still to be read. For long-format
 * input the open reader is kept between calls; when it ends or fails it is dropped, and its
 * absence makes the next call open the next file. A file that cannot be read thus gives one failed
 * job and the files after it still get their turn.
 */
#include "cli/table_jobs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <limits>

#include "analysis/run/too_many_rows_error.h"
#include "countfile/count_file_errors.h"
#include "countfile/csv_format_error.h"

namespace quillon::cli {
namespace {

LongFormatColumns ColumnsOf(const CliOptions& options) {
    LongFormatColumns columns;
    columns.groupBy = options.groupBy;
    if (options.countColumns) columns.counts = *options.countColumns;
    return columns;
}

TableJob FailedJob(const std::string& path, const std::string& message, int line = 0, int column = 0) {
    TableJob job;
    job.path = path;
    job.failure = FileFailure{FileStep::Read, message, line, column};
    return job;
}

}  // namespace

std::optional<TableJob> TableJobs::Next() {
    if (!options_.groupBy.empty()) return NextOfLongFormat();
    if (nextFile_ == options_.files.size()) return std::nullopt;
    TableJob job;
    job.path = options_.files[nextFile_++];
    return job;
}

// Returns a job only when opening failed; nothing means that reader_ is ready.
std::optional<TableJob> TableJobs::Open(const std::string& path) {
    // A closed standard input and a folder both read as an input without a
    // heading line, which would hide the cause.
    in_ = &std::cin;
    if (path == kStandardInput) {
        if (::fcntl(STDIN_FILENO, F_GETFD) < 0) return FailedJob(path, "standard input is closed");
    } else {
        // An error here is ignored: a path that cannot be examined goes on to the open below,
        // which reports the cause.
        std::error_code unknown;
        if (std::filesystem::is_directory(path, unknown)) return FailedJob(path, InOutError(EISDIR, path).what());
        // Cleared so that the message cannot show an error left by an earlier call.
        errno = 0;
        file_ = std::make_unique<std::ifstream>(path, std::ios::binary);
        if (!*file_) return FailedJob(path, InOutError(errno, path).what());
        in_ = file_.get();
    }
    try {
        // If the constructor throws on the heading line, reader_ stays empty, so the next call
        // goes on to the next file.
        reader_.emplace(*in_, ColumnsOf(options_), kMostRowsFitted);
    } catch (const CsvFormatError& error) {
        return FailedJob(path, error.what(), error.line(), error.column());
    }
    return std::nullopt;
}

std::optional<TableJob> TableJobs::NextOfLongFormat() {
    for (;;) {
        if (!reader_) {
            if (nextFile_ == options_.files.size()) return std::nullopt;
            path_ = options_.files[nextFile_++];
            tablesOfFile_ = 0;
            if (std::optional<TableJob> failed = Open(path_)) return failed;
        }
        try {
            if (std::optional<LongFormatTable> table = reader_->Next()) {
                TableJob job;
                job.path = path_;
                job.table = std::move(table);
                job.countColumns = reader_->countColumns();
                ++tablesOfFile_;
                return job;
            }
            // Dropped before the checks, so that whichever of them returns, the next call moves on
            // to another file.
            reader_.reset();
            // The reader's end may also be a broken read; without this test a file cut short would
            // pass for a complete one.
            if (in_->bad()) return FailedJob(path_, InOutError(EIO, path_).what());
            // A file of no tables is no success.
            if (tablesOfFile_ == 0) return FailedJob(path_, "there are no rows of counts after the heading line");
        } catch (const CsvFormatError& error) {
            reader_.reset();
            return FailedJob(path_, error.what(), error.line(), error.column());
        }
        // The stream goes after the reader that reads from it.
        file_.reset();
    }
}

std::optional<long> TableCount(const CliOptions& options) {
    if (options.groupBy.empty()) return static_cast<long>(options.files.size());
    long count = 0;
    for (const std::string& path : options.files) {
        if (path == kStandardInput) return std::nullopt;
        // Counting reads the input through: only a regular file can be read again.
        std::error_code unknown;
        const std::filesystem::file_type type = std::filesystem::status(path, unknown).type();
        // A missing file is let through: it fails to open below and counts as one.
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found) {
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            ++count;  // its failure is one record
            continue;
        }
        try {
            LongFormatReader reader(in, ColumnsOf(options), kMostRowsFitted);
            while (reader.Next()) ++count;
        } catch (const CsvFormatError&) {
            // The tables before the fault are counted already: three tables and then a format
            // error add 4, as the failure is handed out as a job too.
            ++count;
        }
    }
    return count;
}

// For a job with a table, options must hold the --by columns it was read with, since names and
// values are paired by position.
FileFit FitJob(const TableJob& job, const CliOptions& options, const FileFitSettings& settings) {
    if (!job.table) {
        if (!job.failure) return FitCountFile(job.path, settings);
        FileFit fit;
        fit.path = job.path;
        fit.longFormat = true;
        fit.failures.push_back(*job.failure);
        return fit;
    }
    const LongFormatTable& table = *job.table;
    FileFit fit;
    fit.path = job.path;
    fit.longFormat = true;
    for (std::size_t k = 0; k < options.groupBy.size(); ++k) {
        fit.group.push_back({options.groupBy[k], table.groupValues[k]});
    }
    // Checked after the group is filled in, so that a refusal still names its table.
    if (std::optional<FileFailure> refused = RefusedTable(table)) {
        fit.failures.push_back(std::move(*refused));
        return fit;
    }
    FitTable(table.rows, settings, fit);
    // Must follow FitTable, which adds the failures whose places are turned into input lines and
    // columns here.
    api::ToInputPlaces(fit.failures, table, job.countColumns);
    return fit;
}

}  // namespace quillon::cli
