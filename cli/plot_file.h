#pragma once
// The picture of --plot: a white surface of the requested size that the run
// draws on, written as PNG, PDF or SVG once the run is over. Qt's GUI module
// paints it offscreen; no display is needed.

#include <memory>

#include "analysis/run/analysis_run.h"
#include "cli/cli_options.h"

namespace quillon::cli {

class PlotFile {
public:
    explicit PlotFile(const PlotOptions& options);
    ~PlotFile();
    PlotFile(const PlotFile&) = delete;
    PlotFile& operator=(const PlotFile&) = delete;

    // Starts painting (on the first call, the offscreen GUI application is
    // created: call it from the main thread) and returns the surface.
    DrawingSurface Begin();

    // Ends painting and writes the file. Raises InOutError when it cannot be
    // written.
    void Finish();

private:
    struct Painting;
    PlotOptions options_;
    std::unique_ptr<Painting> painting_;
};

}  // namespace quillon::cli
