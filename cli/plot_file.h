#pragma once
// The picture of --plot: a white surface of the requested size that the run
// draws on in memory, written as PNG, PDF or SVG once the run is over, so
// that the file is either the old one or the whole new picture. Qt's GUI
// module paints it offscreen; no display is needed.

#include <memory>

#include "analysis/run/analysis_run.h"
#include "cli/cli_options.h"
#include "pictures/picture_painting.h"

namespace quillon::cli {

class PlotFile {
public:
    explicit PlotFile(const PlotOptions& options);
    ~PlotFile();
    PlotFile(const PlotFile&) = delete;
    PlotFile& operator=(const PlotFile&) = delete;

    // Starts painting (a GuiApplication must exist) and returns the
    // surface. Raises InOutError when the picture cannot be painted.
    DrawingSurface Begin();

    // Ends painting and writes the file. Raises InOutError with the reason
    // when it cannot be written.
    void Finish();

private:
    PlotOptions options_;
    std::unique_ptr<PicturePainting> painting_;
};

}  // namespace quillon::cli
