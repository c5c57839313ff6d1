/*
 * Turns the comparison's enum values into the fixed words that scripts match on, so changing a
 * literal changes the output format. Each function returns a pointer to a string literal, so
 * callers own nothing.
 */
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

const char* MaximumKindKey(MaximumKind kind) {
    switch (kind) {
        case MaximumKind::Interior: return "interior";
        case MaximumKind::SigmaAtFloor: return "sigma_at_floor";
        case MaximumKind::Ridge: return "ridge";
        case MaximumKind::SigmaUnbounded: return "sigma_unbounded";
        case MaximumKind::Separation: return "separation";
    }
    return "";
}

const char* JointAccountKey(const JointModelFit& model) {
    // searchFailed is asked first because kind starts as Interior and says nothing after a failed
    // search; without this check such a model would read as "interior".
    return model.searchFailed ? "not_reached" : MaximumKindKey(model.kind);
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
