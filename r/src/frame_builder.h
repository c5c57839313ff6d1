#pragma once
// A data frame built a row at a time: each column is made on its first value
// and every row sets every column, in the same order.

#include <cpp11.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/real.h"

namespace quillon::r {

class FrameBuilder {
public:
    FrameBuilder& Text(const std::string& name, const std::string& value);
    FrameBuilder& Integer(const std::string& name, int value);
    FrameBuilder& Number(const std::string& name, double value);
    FrameBuilder& Number(const std::string& name, const std::optional<Real>& value);
    FrameBuilder& Logical(const std::string& name, bool value);
    // Ends the row; the next value starts the next one.
    void EndRow() { column_ = 0; }

    // The frame, or NULL where no row was added.
    SEXP Frame() const;

private:
    using Column = std::variant<std::vector<std::string>, std::vector<int>, std::vector<double>, std::vector<bool>>;
    template <class Value>
    FrameBuilder& Add(const std::string& name, Value value);

    std::vector<std::string> names_;
    std::vector<Column> columns_;
    std::size_t column_ = 0;
};

}  // namespace quillon::r
