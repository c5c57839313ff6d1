#include "countfile/csv_records.h"

#include "countfile/csv_format_error.h"
#include "toolkit/byte_order_mark.h"

namespace quillon {
namespace {

constexpr int kEnd = std::char_traits<char>::eof();

}  // namespace

// A byte-order mark may stand before a quoted heading, so it goes before
// any field is parsed. The bytes of a mere start of one stay in the field.
void CsvRecords::SkipByteOrderMark(std::string& field) {
    started_ = true;
    for (const char expected : kUtf8ByteOrderMark) {
        if (Peek() != static_cast<unsigned char>(expected)) return;
        field += static_cast<char>(Get());
    }
    field.clear();
}

// The stream's buffer is read directly: the sentry that the stream's own
// get() makes for every character made a file of millions of rows take
// nearly twice as long. A file buffer throws when the read itself fails; the
// stream says so with badbit, as its own reading functions do, and the text
// ends there.
int CsvRecords::Get() {
    try {
        const int c = in_.rdbuf()->sbumpc();
        if (c == kEnd) in_.setstate(std::ios::eofbit);
        return c;
    } catch (...) {
        in_.setstate(std::ios::badbit);
        return kEnd;
    }
}

int CsvRecords::Peek() {
    try {
        return in_.rdbuf()->sgetc();
    } catch (...) {
        in_.setstate(std::ios::badbit);
        return kEnd;
    }
}

bool CsvRecords::EndsLine(int c) {
    if (c == '\r' && Peek() == '\n') c = Get();
    if (c != '\n' && c != '\r') return false;
    ++line_;
    return true;
}

std::optional<CsvRecord> CsvRecords::Next() {
    for (;;) {
        record_ = CsvRecord{};
        CsvRecord& record = record_;
        record.line = line_;
        record.fields.emplace_back();
        if (!started_) SkipByteOrderMark(record.fields.back());
        std::size_t bytes = 0;
        bool quoted = false;      // inside a quoted field
        bool afterQuote = false;  // just after a field's closing quote
        int c = Get();
        if (c == kEnd && record.fields.back().empty()) return std::nullopt;
        bool ended = false;  // by a line end rather than the end of the text
        for (;; c = Get()) {
            if (++bytes > kMaxRecordBytes) {
                throw CsvFormatError(record.line, 0,
                                     "the record is longer than " + std::to_string(kMaxRecordBytes) + " bytes");
            }
            const int column = static_cast<int>(record.fields.size());
            if (c == '\0') throw CsvFormatError(line_, column, "a NUL byte: this is not a text file");
            std::string& field = record.fields.back();
            if (quoted) {
                if (c == kEnd) throw CsvFormatError(record.line, column, "a quoted field is never closed");
                if (c == '"') {
                    if (Peek() == '"') {
                        Get();
                        field += '"';
                    } else {
                        quoted = false;
                        afterQuote = true;
                    }
                    continue;
                }
                field += static_cast<char>(c);
                // A line break inside the field: the field keeps it as it stands.
                if (c == '\r' && Peek() == '\n') field += static_cast<char>(Get());
                if (c == '\n' || c == '\r') ++line_;
                continue;
            }
            if (c == kEnd) break;
            if (EndsLine(c)) {
                ended = true;
                break;
            }
            if (c == ',') {
                record.fields.emplace_back();
                afterQuote = false;
                continue;
            }
            if (afterQuote) throw CsvFormatError(record.line, column, "text after the closing quote of a field");
            if (c == '"' && field.empty()) {
                quoted = true;
                continue;
            }
            field += static_cast<char>(c);
        }
        const bool empty = record.fields.size() == 1 && record.fields[0].empty() && !afterQuote;
        if (!empty) return std::move(record);
        if (!ended) return std::nullopt;
    }
}

}  // namespace quillon
