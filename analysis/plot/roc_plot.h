#pragma once
// The ROC plot in normal-deviate coordinates: Z(f) to the right, Z(h) upwards,
// one point per table row, the fitted line of each model and its estimates.
//
// The drawing steps are free functions on a Canvas (toolkit/canvas/canvas.h);
// none keeps state. RocPicture puts them together for a run, which draws, in
// this order:
//
//   RocPicture picture(canvas, style, width, height, data, corrected, heading);
//       // the surface, the layout (the plot where nothing overlaps it), the
//       // heading, the axes and the points; data.Zf, data.Zh filled
//   // equal-variance fit done, data.LineZh0 / data.LineZf0 set for it:
//   picture.AddFit(data, BinormalVariant::Equal, report);
//   picture.AddLines(shortSentences, FitColor(BinormalVariant::Equal));
//   // the same two calls with BinormalVariant::Unequal after that fit.
//
// The style is kScreenStyle for the result window and --plot, kPageStyle for
// the printed page, kFigureStyle for a figure.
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
#include "analysis/plot/roc_picture.h"      // IWYU pragma: export
#include "analysis/plot/surface.h"          // IWYU pragma: export
#include "model/binormal_variant.h"      // IWYU pragma: export
