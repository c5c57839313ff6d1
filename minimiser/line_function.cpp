/*
 * Maps t to a point on the line, checking t first, and evaluates the objective there.
 */
#include "minimiser/line_function.h"

namespace quillon {

Real LineFunction::operator()(Real t) {
    FiniteOrRaise(t);
    RealVector point;
    for (int i = 1; i <= objective_.N(); ++i) point[i] = start_[i] + t * direction_[i];
    return objective_(point);
}

}  // namespace quillon
