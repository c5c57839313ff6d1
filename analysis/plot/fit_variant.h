#pragma once
// The two fitted models and the colour each is drawn in.

#include "toolkit/canvas/color.h"

namespace quillon {

enum class FitVariant {
    EqualVariance,    // sigma_s fixed at 1: the red line and report
    UnequalVariance,  // sigma_s free: the black line and report
};

constexpr Color FitColor(FitVariant variant) {
    return variant == FitVariant::EqualVariance ? kRed : kBlack;
}

}  // namespace quillon
