#include "analysis/hierarchy/model_layout.h"

namespace quillon {

ModelLayout::ModelLayout(const HierarchyModel& model, int conditions) : model_(model), conditions_(conditions) {
    int next = model.commonMu ? 1 : conditions;
    if (model.unequal()) {
        gamma_ = next;
        next += model.commonSigma ? 1 : conditions;
    }
    factor_ = next;
    size_ = factor_ + (model.dimension() == 2 ? 3 : 1);
}

int ModelLayout::betaDifference(int c) const { return c >= 1 && !model_.commonMu ? c : -1; }

int ModelLayout::gammaDifference(int c) const {
    return c >= 1 && model_.unequal() && !model_.commonSigma ? gamma_ + c : -1;
}

}  // namespace quillon
