/*
 * Holds a picture in memory from Begin, which starts it, to Finish, which saves it.
 */
#include "cli/plot_file.h"

#include "pictures/picture_file.h"

namespace quillon::cli {

PlotFile::PlotFile(const PlotOptions& options) : options_(options) {}

PlotFile::~PlotFile() = default;

DrawingSurface PlotFile::Begin() {
    painting_ = StartPictureFile(options_.file, options_.width, options_.height);
    return {&painting_->canvas(), options_.width, options_.height};
}

void PlotFile::Finish() {
    if (!painting_) return;
    // Taken out of the member first, so a second Finish writes nothing, even after a failed save.
    const std::unique_ptr<PicturePainting> painting = std::move(painting_);
    SavePictureFile(options_.file, *painting);
}

}  // namespace quillon::cli
