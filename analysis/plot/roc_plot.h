#pragma once
// The ROC plot in normal-deviate coordinates: Z(f) to the right, Z(h) upwards,
// one point per table row, the fitted line of each model and its estimates.
//
// The drawing steps are free functions on a Canvas (toolkit/canvas/canvas.h);
// none keeps state. The caller owns the PlotFrame of its run and picks the
// style: kScreenStyle for the result window or an image file, kPageStyle for
// the printed page (a PDF file counts as a page). A run draws, in this order:
//
//   PlotFrame frame = PrepareSurface(canvas, style, width, height);
//   frame.EncloseDeviates(data);                  // data.Zf, data.Zh filled
//   DrawAxes(canvas, style, frame);
//   DrawDataPoints(canvas, frame, data, corrected);
//   // equal-variance fit done, data.LineZh0 / data.LineZf0 set for it:
//   DrawFittedLine(canvas, style, frame, data, BinormalVariant::Equal);
//   DrawReport(canvas, style, frame,
//              MakeFitReport(data, BinormalVariant::Equal, separator),
//              BinormalVariant::Equal);
//   // the same two calls with BinormalVariant::Unequal after that fit.
//
// Lengths are fractions of frame.PlotUnit and every conversion to pixels rounds
// half to even; a pixel position outside the 32-bit range raises RangeError.

#include "analysis/plot/axes.h"             // IWYU pragma: export
#include "analysis/plot/data_points.h"      // IWYU pragma: export
#include "analysis/plot/fit_report.h"       // IWYU pragma: export
#include "analysis/plot/fitted_line_drawing.h"  // IWYU pragma: export
#include "analysis/plot/plot_frame.h"       // IWYU pragma: export
#include "analysis/plot/plot_style.h"       // IWYU pragma: export
#include "analysis/plot/report_drawing.h"   // IWYU pragma: export
#include "analysis/plot/surface.h"          // IWYU pragma: export
#include "model/binormal_variant.h"      // IWYU pragma: export
