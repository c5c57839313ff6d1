/*
 * Stores a frame by column while it is filled by row. The typed setters all go through Add, which
 * writes at a cursor that EndRow sends back to the first column, and Frame then turns each column
 * into the R vector of its type.
 */
#include "frame_builder.h"

#include "r_values.h"

namespace quillon::r {

template <class Value>
FrameBuilder& FrameBuilder::Add(const std::string& name, Value value) {
    // A cursor past the last column makes a new one, as throughout the first row. Otherwise the
    // column goes by position alone and the name passed is ignored, so a row in another order
    // would fill the wrong columns.
    if (column_ == columns_.size()) {
        names_.push_back(name);
        columns_.emplace_back(std::vector<Value>{});
    }
    // std::get throws std::bad_variant_access where the value's type differs from that of the
    // column's first value.
    std::get<std::vector<Value>>(columns_[column_++]).push_back(std::move(value));
    return *this;
}

FrameBuilder& FrameBuilder::Text(const std::string& name, const std::string& value) { return Add(name, value); }
FrameBuilder& FrameBuilder::Integer(const std::string& name, int value) { return Add(name, value); }
FrameBuilder& FrameBuilder::Number(const std::string& name, double value) { return Add(name, value); }
FrameBuilder& FrameBuilder::Number(const std::string& name, const std::optional<Real>& value) {
    return Add(name, ToDouble(value));
}
FrameBuilder& FrameBuilder::Logical(const std::string& name, bool value) { return Add(name, value); }

SEXP FrameBuilder::Frame() const {
    if (columns_.empty()) return R_NilValue;  // no rows
    cpp11::writable::list out;
    for (const Column& column : columns_) {
        std::visit(
            [&](const auto& values) {
                using Value = typename std::decay_t<decltype(values)>::value_type;
                if constexpr (std::is_same_v<Value, std::string>) {
                    out.push_back(Strings(values));
                } else if constexpr (std::is_same_v<Value, bool>) {
                    cpp11::writable::logicals v;
                    for (bool b : values) v.push_back(cpp11::r_bool(b));
                    out.push_back(v);
                } else if constexpr (std::is_same_v<Value, int>) {
                    out.push_back(cpp11::writable::integers(values.begin(), values.end()));
                } else {
                    out.push_back(cpp11::writable::doubles(values.begin(), values.end()));
                }
            },
            column);
    }
    out.names() = Strings(names_);
    return DataFrame(std::move(out));
}

}  // namespace quillon::r
