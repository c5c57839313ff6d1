#pragma once
// The errors of reading and writing count files.

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/errors.h"

namespace quillon {

// The longest line a count file may hold: four counts take a few dozen
// bytes, so this is far above any real one (and above the megabyte cells the
// reader is tried with), yet it keeps a file without line ends (such as
// /dev/zero) from filling the memory.
inline constexpr std::size_t kMaxLineBytes = std::size_t{4} << 20;

// A file could not be created, written, opened or read. The message names
// the reason in the platform's words followed by the file's path: "File not
// found" (ENOENT in an existing folder), "Path not found" (ENOENT for a
// missing folder, ENOTDIR), "File access denied" (EACCES, EPERM, EROFS),
// "Not a file" (EISDIR: a folder where a file belongs), "Disk full" (ENOSPC,
// EFBIG, EDQUOT), else the system's text.
class InOutError : public QuillonError {
public:
    InOutError(int errorCode, const std::string& path);
    // For a failure without an error number, such as a stream gone bad.
    explicit InOutError(const std::string& message) : QuillonError(message) {}
    explicit InOutError(Sentence sentence) : QuillonError(std::move(sentence)) {}

    // The operating system's error number, 0 when there was none.
    int errorCode() const { return errorCode_; }

private:
    int errorCode_ = 0;
};

// A fault that refuses the whole file at one line.
class FileRefusedAtLineError : public QuillonError {
public:
    // From 1.
    int lineNumber() const { return lineNumber_; }

protected:
    FileRefusedAtLineError(Sentence message, int lineNumber)
        : QuillonError(std::move(message)), lineNumber_(lineNumber) {}

private:
    int lineNumber_;
};

// The file holds a NUL byte, so it is no text file; nothing of it is loaded.
class NotTextFileError : public FileRefusedAtLineError {
public:
    explicit NotTextFileError(int lineNumber);
};

// A line with fewer than four fields: "リストのインデックスが範囲を超えています
// (%d)", %d being the index (from 0) of the first missing field, and on a
// second line what the line holds (quoted, cut to a readable length) and
// what a count file needs.
class ShortLineError : public ListIndexError {
public:
    ShortLineError(int lineNumber, int missingFieldIndex, std::string_view line);

    // From 1.
    int lineNumber() const { return lineNumber_; }
    int missingFieldIndex() const { return missingFieldIndex_; }

private:
    int lineNumber_;
    int missingFieldIndex_;
};

// A line with a count past the fourth: the file is refused whole rather than
// loaded without it. `fields` counts the line's fields up to its last one
// that is not empty (empty fields past the fourth hold nothing to lose).
class TooManyFieldsError : public FileRefusedAtLineError {
public:
    TooManyFieldsError(int lineNumber, int fields, std::string_view line);
};

// A line longer than any count file's (kMaxLineBytes): the file is refused
// whole, without reading further into it.
class LineTooLongError : public FileRefusedAtLineError {
public:
    explicit LineTooLongError(int lineNumber);
};

// A file of more rows than the table that loads it takes: refused at the
// first line past `mostRows`, before the rest is read.
class TooManyRowsInFileError : public FileRefusedAtLineError {
public:
    explicit TooManyRowsInFileError(std::size_t mostRows);
};

}  // namespace quillon
