#pragma once
// Renewal of a run's search directions from their curvatures.

#include "minimiser/no_diff_state.h"

namespace quillon {

// Replaces rows 1..N of state.Directions (components 1..N) by the principal
// axes of the quadratic model that the directions and state.Curvature
// describe, flattest axis first; numerically dependent directions reset them
// to the coordinate axes. Writes "n = <N>    rnk = <rank>" to the host.
// A failure of the decomposition raises FatalNumericalError.
void UpdatePrincipalAxes(NoDiffState& state);

// Sets the n×n block of `directions` to the identity.
void ResetToCoordinateAxes(RealMatrix& directions, int n);

}  // namespace quillon
