#include "countfile/comma_text.h"

namespace quillon {
namespace {

constexpr char kDelimiter = ',';
constexpr char kQuote = '"';

bool IsBlank(char c) {
    unsigned char code = static_cast<unsigned char>(c);
    return code >= 1 && code <= ' ';
}

// Walks a line once, field by field.
class CommaTextCursor {
public:
    explicit CommaTextCursor(std::string_view line) : line_(line) {}

    bool AtEnd() const { return position_ >= line_.size(); }
    char Current() const { return line_[position_]; }
    bool AtLastCharacter() const { return position_ + 1 == line_.size(); }
    void Advance() { ++position_; }

    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Current())) Advance();
    }

    // The field that starts at a double quote; leaves the cursor after its
    // closing quote.
    std::string QuotedField() {
        std::string field;
        Advance();
        while (!AtEnd()) {
            char c = Current();
            Advance();
            if (c != kQuote) {
                field += c;
            } else if (!AtEnd() && Current() == kQuote) {
                field += kQuote;
                Advance();
            } else {
                break;
            }
        }
        return field;
    }

    // The field that runs to the next blank, comma or the end of the line.
    std::string PlainField() {
        std::size_t start = position_;
        while (!AtEnd() && Current() != kDelimiter && !IsBlank(Current())) Advance();
        return std::string(line_.substr(start, position_ - start));
    }

private:
    std::string_view line_;
    std::size_t position_ = 0;
};

}  // namespace

std::vector<std::string> SplitCommaText(std::string_view line) {
    std::vector<std::string> fields;
    CommaTextCursor cursor(line);
    cursor.SkipBlanks();
    while (!cursor.AtEnd()) {
        fields.push_back(cursor.Current() == kQuote ? cursor.QuotedField() : cursor.PlainField());
        cursor.SkipBlanks();
        if (!cursor.AtEnd() && cursor.Current() == kDelimiter) {
            if (cursor.AtLastCharacter()) fields.emplace_back();
            cursor.Advance();
            cursor.SkipBlanks();
        }
    }
    return fields;
}

}  // namespace quillon
