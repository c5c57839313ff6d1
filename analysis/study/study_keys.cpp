#include "analysis/study/study_comparison.h"

namespace quillon {

const char* JointModelKey(JointModelName name) {
    switch (name) {
        case JointModelName::Separate: return "separate";
        case JointModelName::CommonSigma: return "common_sigma";
        case JointModelName::Common: return "common";
    }
    return "";
}

const char* VarianceKey(BinormalVariant variant) {
    return variant == BinormalVariant::Equal ? "equal" : "unequal";
}

const char* DifferenceKey(DifferenceQuantity quantity) {
    switch (quantity) {
        case DifferenceQuantity::MuS: return "mu_s";
        case DifferenceQuantity::DA: return "d_a";
        case DifferenceQuantity::Az: return "az";
    }
    return "";
}

}  // namespace quillon
