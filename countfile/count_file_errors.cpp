/*
 * Turns the failures of reading and writing count files into the sentences the user sees. Each
 * constructor builds its whole message while initialising its base class, so a caught error needs
 * no further lookup. Input/output errors pair a reason chosen from the error number with the path;
 * the errors about one line put its number, counted from 1, into the text and also keep it as a
 * value. Short lines and overlong rows of fields share one description of what the line holds.
 */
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
    // A bare name such as "a.csv" has an empty parent path and means the current folder, which is
    // taken to exist. The error_code overload keeps a failed check from throwing while another
    // error is being built; it then counts as no folder.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    return folder.empty() || std::filesystem::is_directory(folder, ignored);
}

// The platform's texts for the input/output errors a user meets most: those
// the first design showed kept as they are, the others translated.
Sentence ReasonFor(int errorCode, const std::string& path) {
    const Sentence pathNotFound = Said(QUILLON_SENTENCE("CountFile", "Path not found"));
    switch (errorCode) {
        case ENOENT:
            return FolderOfExists(path) ? Words("File not found") : pathNotFound;
        case ENOTDIR:
            return pathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return Words("File access denied");
        case EISDIR:
            return Said(QUILLON_SENTENCE("CountFile", "Not a file"));
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return Words("Disk full");
        default:
            return Words(std::strerror(errorCode));
    }
}

Sentence Number(std::size_t number) { return Words(std::to_string(number)); }

// What the line holds, then what a count file needs.
Sentence WhatTheLineHolds(int lineNumber, int fields, std::string_view line) {
    const Sentence place = Number(static_cast<std::size_t>(lineNumber));
    // No fields also covers a line of blanks only, so there is nothing to quote. The result
    // becomes %1 of the sentence below, which all three forms share.
    const Sentence holds =
        fields == 0   ? Said(QUILLON_SENTENCE("CountFile", "Line %1 is empty"), {place})
        : fields == 1 ? Said(QUILLON_SENTENCE("CountFile", "Line %1 holds %2 field, %3"),
                             {place, Number(1), Words(QuotedText(line))})
                      : Said(QUILLON_SENTENCE("CountFile", "Line %1 holds %2 fields, %3"),
                             {place, Number(static_cast<std::size_t>(fields)), Words(QuotedText(line))});
    return Said(QUILLON_SENTENCE("CountFile", "%1; a count file needs four counts on every line, separated by "
                                              "commas: YES/Noise,NO/Noise,YES/Signal,NO/Signal."),
                {holds});
}

}  // namespace

InOutError::InOutError(int errorCode, const std::string& path)
    : QuillonError(Said({"Layout", "%1: %2"}, {ReasonFor(errorCode, path), Words(path)})), errorCode_(errorCode) {}

NotTextFileError::NotTextFileError(int lineNumber)
    : FileRefusedAtLineError(Said(QUILLON_SENTENCE("CountFile", "This is not a text file: line %1 holds a NUL byte"),
                                  {Number(static_cast<std::size_t>(lineNumber))}),
                             lineNumber) {}

// The index from 0 of the first missing field equals the number of fields present, so one value
// serves both lines: "5,7" gives index 2 and "holds 2 fields".
ShortLineError::ShortLineError(int lineNumber, int missingFieldIndex, std::string_view line)
    : ListIndexError(Lines(Words("リストのインデックスが範囲を超えています (" + std::to_string(missingFieldIndex) + ")"),
                           WhatTheLineHolds(lineNumber, missingFieldIndex, line))),
      lineNumber_(lineNumber),
      missingFieldIndex_(missingFieldIndex) {}

TooManyFieldsError::TooManyFieldsError(int lineNumber, int fields, std::string_view line)
    : FileRefusedAtLineError(WhatTheLineHolds(lineNumber, fields, line), lineNumber) {}

LineTooLongError::LineTooLongError(int lineNumber)
    : FileRefusedAtLineError(
          Said(QUILLON_SENTENCE("CountFile", "Line %1 is longer than %2 bytes; this is not a count file"),
               {Number(static_cast<std::size_t>(lineNumber)), Number(kMaxLineBytes)}),
          lineNumber) {}

TooManyRowsInFileError::TooManyRowsInFileError(std::size_t mostRows)
    : FileRefusedAtLineError(
          Said(QUILLON_SENTENCE("CountFile", "The file has more than %1 rows; the table holds at most %1"),
               {Number(mostRows)}),
          static_cast<int>(mostRows + 1)) {}

}  // namespace quillon
