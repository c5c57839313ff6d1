/*
 * Checks which operands make the checked quotient, product and sum throw and which pass. They
 * throw where the result is undefined or where finite operands give an infinite one; an infinity
 * or NaN that came in as an operand may pass through.
 */
#include "model/checked_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "toolkit/errors.h"

namespace quillon {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kMax = std::numeric_limits<Real>::max();

TEST(CheckedArithmetic, RaisesWhatTheUnitRaises) {
    EXPECT_THROW(CheckedDivide(0.0L, 0.0L), InvalidOperationError);
    EXPECT_THROW(CheckedDivide(kInf, -kInf), InvalidOperationError);
    // Zero divisors split by dividend: 0/0 is invalid, a finite nonzero dividend is a division by
    // zero.
    EXPECT_THROW(CheckedDivide(-2.0L, 0.0L), DivisionByZeroError);
    EXPECT_THROW(CheckedDivide(kMax, 0.5L), OverflowError);
    EXPECT_THROW(CheckedProduct(0.0L, kInf), InvalidOperationError);
    EXPECT_THROW(CheckedProduct(kMax, -2.0L), OverflowError);
    EXPECT_THROW(CheckedSum(kInf, -kInf), InvalidOperationError);
    EXPECT_THROW(CheckedSum(kMax, kMax), OverflowError);
}

TEST(CheckedArithmetic, PassesWhatTheUnitPasses) {
    EXPECT_EQ(CheckedDivide(kInf, 0.0L), kInf);  // no fault for an infinite dividend
    EXPECT_EQ(CheckedDivide(3.0L, kInf), 0.0L);
    EXPECT_EQ(CheckedProduct(kInf, 2.0L), kInf);
    // Infinite because an operand already is, so this is no overflow, unlike kMax + kMax.
    EXPECT_EQ(CheckedSum(kInf, kMax), kInf);
    EXPECT_TRUE(std::isnan(CheckedDivide(std::numeric_limits<Real>::quiet_NaN(), 0.0L)));
    EXPECT_EQ(CheckedDivide(1.0L, 3.0L), 1.0L / 3.0L);
}

}  // namespace
}  // namespace quillon
