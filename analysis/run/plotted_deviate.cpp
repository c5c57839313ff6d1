/*
 * Turns the YES and NO counts of one kind of trial into the normal deviate of the YES rate.
 */
#include "analysis/run/plotted_deviate.h"

#include "model/inverse_normal.h"

namespace quillon {

PlottedDeviate DeviateOfRate(Real yes, Real no) {
    const Real trials = yes + no;
    // Half a trial as a rate: 0 YES of 20 gives 1/40 = 0.025, and 20 of 20 gives 0.975.
    const Real halfTrial = 1.0L / (2.0L * trials);
    if (yes == 0) return {InverseNormal(halfTrial), true};
    if (no == 0) return {InverseNormal(1.0L - halfTrial), true};
    return {InverseNormal(yes / trials), false};
}

}  // namespace quillon
