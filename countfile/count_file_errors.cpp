#include "countfile/count_file_errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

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
        case EISDIR:
            return "File access denied";
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return "Disk full";
        default:
            return std::strerror(errorCode);
    }
}

}  // namespace

InOutError::InOutError(int errorCode, const std::string& path)
    : QuillonError(ReasonFor(errorCode, path) + ": " + path), errorCode_(errorCode) {}

NotTextFileError::NotTextFileError(int lineNumber)
    : QuillonError("This is not a text file: line " + std::to_string(lineNumber) +
                   " holds a NUL byte"),
      lineNumber_(lineNumber) {}

ShortLineError::ShortLineError(int lineNumber, int missingFieldIndex)
    : ListIndexError("リストのインデックスが範囲を超えています (" +
                     std::to_string(missingFieldIndex) + ")"),
      lineNumber_(lineNumber),
      missingFieldIndex_(missingFieldIndex) {}

}  // namespace quillon
