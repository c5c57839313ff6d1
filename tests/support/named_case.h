#pragma once
// Names for the cases of a parameterised suite. CTest lists each case as
// Prefix/Suite.Test/Name, and a failing case is reported with its value;
// left to itself GoogleTest would print a struct as its raw bytes (pointers
// included, so the names changed with every build). GoogleTest refuses a
// name that is empty, repeated within its suite, or holds anything but
// letters, digits and underscores.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quillon::test {

// The first field of a case of a table: derive the case from it, so the
// case's name is written first in its braces.
struct NamedCase {
    const char* name;
};

// A failing case is reported by its name.
inline std::ostream& operator<<(std::ostream& out, const NamedCase& c) { return out << c.name; }

// The name generator of a suite whose cases derive from NamedCase.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return static_cast<const NamedCase&>(info.param).name;
    }
};

}  // namespace quillon::test
