#pragma once
// The colour each fitted model is drawn in.

#include "model/binormal_variant.h"
#include "toolkit/canvas/color.h"

namespace quillon {

constexpr Color FitColor(BinormalVariant variant) {
    return variant == BinormalVariant::Equal ? kRed : kBlack;
}

}  // namespace quillon
