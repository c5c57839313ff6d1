#include "countfile/csv_records.h"

#include "countfile/csv_format_error.h"

namespace quillon {

std::optional<CsvRecord> CsvRecords::Next() {
    constexpr int kEnd = std::char_traits<char>::eof();
    for (;;) {
        CsvRecord record;
        record.line = line_;
        record.fields.emplace_back();
        std::size_t bytes = 0;
        bool quoted = false;      // inside a quoted field
        bool afterQuote = false;  // just after a field's closing quote
        int c = in_.get();
        if (c == kEnd) return std::nullopt;
        for (;; c = in_.get()) {
            if (++bytes > kMaxRecordBytes) {
                throw CsvFormatError(record.line, 0,
                                     "the record is longer than " + std::to_string(kMaxRecordBytes) + " bytes");
            }
            std::string& field = record.fields.back();
            if (quoted) {
                if (c == kEnd)
                    throw CsvFormatError(record.line, static_cast<int>(record.fields.size()),
                                         "a quoted field is never closed");
                if (c == '"') {
                    if (in_.peek() == '"') {
                        in_.get();
                        field += '"';
                    } else {
                        quoted = false;
                        afterQuote = true;
                    }
                    continue;
                }
                if (c == '\n') ++line_;
                field += static_cast<char>(c);
                continue;
            }
            if (c == kEnd || c == '\n') break;
            if (c == '\r' && in_.peek() == '\n') continue;
            if (c == ',') {
                record.fields.emplace_back();
                afterQuote = false;
                continue;
            }
            if (afterQuote) {
                throw CsvFormatError(record.line, static_cast<int>(record.fields.size()),
                                     "text after the closing quote of a field");
            }
            if (c == '"' && field.empty()) {
                quoted = true;
                continue;
            }
            field += static_cast<char>(c);
        }
        const bool ended = c == '\n';
        if (ended) ++line_;
        const bool empty = record.fields.size() == 1 && record.fields[0].empty() && !afterQuote;
        if (!empty) return record;
        if (!ended) return std::nullopt;
    }
}

}  // namespace quillon
