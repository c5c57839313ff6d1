#pragma once
// JSON text built member by member, for the machine-readable outputs: reals
// with RoundTripText (null where not finite), strings made valid UTF-8 and
// escaped.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/real_text.h"
#include "cli/valid_utf8.h"

namespace quillon::cli {

// Builds one JSON object; members are added in order, commas come by themselves.
class JsonText {
public:
    void Key(std::string_view key) {
        if (!text_.empty() && text_.back() != '{') text_ += ',';
        String(key);
        text_ += ':';
    }

    void Raw(std::string_view text) { text_ += text; }

    // A member whose value Value() writes.
    template <class T>
    void Member(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }

    void String(std::string_view value) {
        text_ += '"';
        for (const char c : ValidUtf8(value)) {
            switch (c) {
                case '"': text_ += "\\\""; break;
                case '\\': text_ += "\\\\"; break;
                case '\n': text_ += "\\n"; break;
                case '\r': text_ += "\\r"; break;
                case '\t': text_ += "\\t"; break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                        text_ += escaped;
                    } else {
                        text_ += c;
                    }
            }
        }
        text_ += '"';
    }

    void Value(Real value) { text_ += RoundTripText(value).value_or("null"); }
    void Value(const std::optional<Real>& value) {
        if (value) Value(*value);
        else text_ += "null";
    }
    void Value(bool value) { text_ += value ? "true" : "false"; }
    void Value(std::uint64_t value) { text_ += std::to_string(value); }
    void Value(int value) { text_ += std::to_string(value); }
    // A place in the table: from 1, null when unknown (0).
    void Place(int place) {
        if (place > 0) Value(place);
        else text_ += "null";
    }

    // values[first] up to values[end - 1] as an array.
    template <class Vector>
    void Array(const Vector& values, std::size_t first, std::size_t end) {
        text_ += '[';
        for (std::size_t i = first; i < end && i < values.size(); ++i) {
            if (i > first) text_ += ',';
            Value(static_cast<typename Vector::value_type>(values[i]));
        }
        text_ += ']';
    }

    // Every item written by `write`, as an array.
    template <class Items, class Write>
    void ArrayOf(const Items& items, Write write) {
        text_ += '[';
        bool first = true;
        for (const auto& item : items) {
            if (!first) text_ += ',';
            first = false;
            write(item);
        }
        text_ += ']';
    }

    // `write` for a present value, null for an absent one.
    template <class Optional, class Write>
    void OrNull(const Optional& value, Write write) {
        if (value) write(*value);
        else text_ += "null";
    }

    template <class Write>
    void Object(Write write) {
        text_ += '{';
        write();
        text_ += '}';
    }

    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace quillon::cli
