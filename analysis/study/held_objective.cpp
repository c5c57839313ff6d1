/*
 * Works out which coordinates the polish leaves alone: the model's unbounded ones, taken afresh
 * where mu_s is held, and the held ones.
 */
#include "analysis/study/held_objective.h"

#include <algorithm>
#include <utility>

namespace quillon {

HeldObjective::HeldObjective(const BinormalObjective& model, std::vector<int> held)
    : model_(model),
      held_(std::move(held)),
      unbounded_(std::find(held_.begin(), held_.end(), 1) != held_.end() ? model.unboundedWithLocationHeld()
                                                                          : model.unboundedParameters()) {
    for (int j : held_) {
        // An index the model already lists is not added twice.
        if (std::find(unbounded_.begin(), unbounded_.end(), j) == unbounded_.end()) unbounded_.push_back(j);
    }
    std::sort(unbounded_.begin(), unbounded_.end());
}

}  // namespace quillon
