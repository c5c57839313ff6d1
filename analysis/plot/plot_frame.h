#pragma once
// The plot frame: where the plot sits on the surface and which deviate ranges
// it shows, and the mapping from deviates to surface pixels. One value per
// drawing run, owned by the caller.

#include "model/fit_data.h"
#include "toolkit/real.h"

namespace quillon {

struct PlotFrame {
    int CenterX = 0;   // surface width div 2
    int CenterY = 0;   // surface height div 2
    int PlotUnit = 0;  // the smaller of the two; every length is a fraction of it
    Real PlotXMin = -1;
    Real PlotXMax = 1;
    Real PlotYMin = -1;
    Real PlotYMax = 1;
    Real FillFactor = 0.9L;

    // Centre and unit of a surface of width × height pixels, ranges -1..1.
    static PlotFrame ForSurface(int width, int height, Real fillFactor);
    // The same for the part of a surface from (left, top), width × height.
    static PlotFrame ForArea(int left, int top, int width, int height, Real fillFactor);

    // Widens the ranges from -1..1 to the smallest whole-number ranges that hold
    // Zf[i] and Zh[i] of every row i = 1..NData (a whole-number deviate does not
    // widen a range beyond itself).
    void EncloseDeviates(const FitData& data);

    // The larger of the two ranges.
    Real PlotSpan() const;

    // Surface pixel of a deviate, rounded half to even; RangeError when it does
    // not fit a 32-bit integer.
    int MapX(Real zf) const;
    int MapY(Real zh) const;

private:
    Real PixelsPerSpan() const;
};

}  // namespace quillon
