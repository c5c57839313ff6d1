#pragma once
// The shared types of the numerical core: fixed vectors and matrices of up to
// twenty reals indexed from 1, and the objective a minimiser works on.

#include <array>

#include "toolkit/errors.h"
#include "toolkit/real.h"

namespace quillon {

// Capacity of a RealVector; also the largest number of variables a fit may have.
inline constexpr int kMaxVariables = 20;

// Twenty elements indexed 1..20. Every access is range-checked: an index
// outside 1..20 raises RangeError instead of reaching past the array. That
// check is what stops a fit whose table has more rows than the vector can hold.
template <class Element>
class CheckedArray {
public:
    Element& operator[](int i) { return elements_[checked(i)]; }
    const Element& operator[](int i) const { return elements_[checked(i)]; }
    bool operator==(const CheckedArray&) const = default;

private:
    static int checked(int i) {
        if (i < 1 || i > kMaxVariables) throw RangeError();
        return i - 1;
    }
    std::array<Element, kMaxVariables> elements_{};
};

// Twenty reals indexed 1..20.
using RealVector = CheckedArray<Real>;

// Twenty RealVector rows; m[r][c] is component c of row r, both from 1.
using RealMatrix = CheckedArray<RealVector>;

// A function of the first n components of a vector, bound to whatever data it
// reads (a fit's own FitData, say). It is a non-owning reference: the bound
// object must outlive every call. Copying it allocates nothing.
class ObjectiveFn {
public:
    using Raw = Real (*)(const RealVector& x, int n);

    // A plain function.
    ObjectiveFn(Raw fn) : call_(&callRaw), target_(reinterpret_cast<const void*>(fn)) {}

    // Any callable object taking (const RealVector&, int); it is referred to, not copied.
    template <class Callable>
    static ObjectiveFn bind(const Callable& callable) {
        ObjectiveFn f;
        f.call_ = [](const void* target, const RealVector& x, int n) -> Real {
            return (*static_cast<const Callable*>(target))(x, n);
        };
        f.target_ = &callable;
        return f;
    }

    Real operator()(const RealVector& x, int n) const { return call_(target_, x, n); }

private:
    ObjectiveFn() = default;
    static Real callRaw(const void* target, const RealVector& x, int n) {
        return reinterpret_cast<Raw>(const_cast<void*>(target))(x, n);
    }
    Real (*call_)(const void*, const RealVector&, int) = nullptr;
    const void* target_ = nullptr;
};

}  // namespace quillon
