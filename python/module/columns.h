#pragma once
// A table built a row at a time as columns, handed to Python as a dict of
// lists and numpy.longdouble arrays that pandas takes as a data frame.

#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "real_arrays.h"

namespace quillon::python {

namespace py = pybind11;

class Columns {
public:
    // The value of column `name` in the row being built; the first row
    // names the columns in the order met. An empty real is NaN.
    void Set(const std::string& name, const std::string& value) { Column<std::string>(name).push_back(value); }
    void Set(const std::string& name, const char* value) { Set(name, std::string(value)); }
    void Set(const std::string& name, Real value) { Column<Real>(name).push_back(value); }
    void Set(const std::string& name, const std::optional<Real>& value) {
        Set(name, value ? *value : std::numeric_limits<Real>::quiet_NaN());
    }
    void Set(const std::string& name, std::int64_t value) { Column<std::int64_t>(name).push_back(value); }
    void Set(const std::string& name, int value) { Set(name, static_cast<std::int64_t>(value)); }
    void Set(const std::string& name, bool value) { Column<bool>(name).push_back(value); }

    py::dict ToDict() const;

private:
    using Values = std::variant<std::vector<std::string>, std::vector<Real>, std::vector<std::int64_t>, std::vector<bool>>;

    template <class T>
    std::vector<T>& Column(const std::string& name) {
        auto found = index_.find(name);
        if (found == index_.end()) {
            found = index_.emplace(name, columns_.size()).first;
            columns_.push_back({name, std::vector<T>{}});
        }
        return std::get<std::vector<T>>(columns_[found->second].second);
    }

    std::vector<std::pair<std::string, Values>> columns_;
    std::map<std::string, std::size_t> index_;
};

}  // namespace quillon::python
