/*
 * Inverts the normal distribution function by numerical search, after refusing rates that have no
 * finite deviate.
 */
#include "model/inverse_normal.h"

#include "model/normal.h"
#include "model/root_finder.h"
#include "toolkit/errors.h"

namespace quillon {

Real InverseNormal(Real rate) {
    // The negated test also catches NaN, for which both comparisons are false.
    if (!(rate > 0.0L && rate < 1.0L)) {
        throw DomainError("A rate must lie strictly between 0 and 1 to have a normal deviate");
    }
    Real deviate = 0.0L;
    NewtonInverse(deviate, NormalCdf, NormalPdf, rate, kInverseNormalEps);
    return deviate;
}

}  // namespace quillon
