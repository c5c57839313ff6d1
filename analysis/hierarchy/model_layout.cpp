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

namespace {

// The slot of condition c's difference among the C - 1 after the base: the
// conditions in order, the reference left out.
int DifferenceSlot(int c, int reference) { return c < reference ? c + 1 : c; }

}  // namespace

int ModelLayout::betaDifference(int c) const {
    return c != model_.reference && !model_.commonMu ? DifferenceSlot(c, model_.reference) : -1;
}

int ModelLayout::gammaDifference(int c) const {
    return c != model_.reference && model_.unequal() && !model_.commonSigma
               ? gamma_ + DifferenceSlot(c, model_.reference)
               : -1;
}

}  // namespace quillon
