#include "countfile/count_file_errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "toolkit/quoted_text.h"

namespace quillon {
namespace {

// ENOENT stands for two causes that the platform tells apart: the file is
// missing, or the folder it should be in is (as when creating a file there).
bool FolderOfExists(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    return folder.empty() || std::filesystem::is_directory(folder, ignored);
}

// The platform's texts for the input/output errors a user meets most.
std::string ReasonFor(int errorCode, const std::string& path) {
    switch (errorCode) {
        case ENOENT:
            return FolderOfExists(path) ? "File not found" : "Path not found";
        case ENOTDIR:
            return "Path not found";
        case EACCES:
        case EPERM:
        case EROFS:
            return "File access denied";
        case EISDIR:
            return "Not a file";
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return "Disk full";
        default:
            return std::strerror(errorCode);
    }
}

// The second line of a short line's message: what a count file needs.
constexpr const char* kCountLineNeeds =
    "; a count file needs four counts on every line, separated by commas: "
    "YES/Noise,NO/Noise,YES/Signal,NO/Signal.";

std::string WhatTheLineHolds(int lineNumber, int fields, std::string_view line) {
    const std::string place = "Line " + std::to_string(lineNumber);
    if (fields == 0) return place + " is empty";
    return place + " holds " + std::to_string(fields) + (fields == 1 ? " field, " : " fields, ") + QuotedText(line);
}

}  // namespace

InOutError::InOutError(int errorCode, const std::string& path)
    : QuillonError(ReasonFor(errorCode, path) + ": " + path), errorCode_(errorCode) {}

NotTextFileError::NotTextFileError(int lineNumber)
    : FileRefusedAtLineError("This is not a text file: line " + std::to_string(lineNumber) + " holds a NUL byte",
                             lineNumber) {}

ShortLineError::ShortLineError(int lineNumber, int missingFieldIndex, std::string_view line)
    : ListIndexError("リストのインデックスが範囲を超えています (" + std::to_string(missingFieldIndex) + ")\n" +
                     WhatTheLineHolds(lineNumber, missingFieldIndex, line) + kCountLineNeeds),
      lineNumber_(lineNumber),
      missingFieldIndex_(missingFieldIndex) {}

TooManyFieldsError::TooManyFieldsError(int lineNumber, int fields, std::string_view line)
    : FileRefusedAtLineError(WhatTheLineHolds(lineNumber, fields, line) + kCountLineNeeds, lineNumber) {}

LineTooLongError::LineTooLongError(int lineNumber)
    : FileRefusedAtLineError("Line " + std::to_string(lineNumber) + " is longer than " +
                                 std::to_string(kMaxLineBytes) + " bytes; this is not a count file",
                             lineNumber) {}

TooManyRowsInFileError::TooManyRowsInFileError(std::size_t mostRows)
    : FileRefusedAtLineError("The file has more than " + std::to_string(mostRows) +
                                 " rows; the table holds at most " + std::to_string(mostRows),
                             static_cast<int>(mostRows + 1)) {}

}  // namespace quillon
