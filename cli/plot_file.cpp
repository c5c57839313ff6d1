#include "cli/plot_file.h"

#include <optional>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#ifdef QUILLON_HAVE_SVG
#include <QSvgGenerator>
#endif

#include "cli/gui_application.h"
#include "countfile/count_file_errors.h"
#include "pictures/picture_file.h"
#include "toolkit/qt/painter_canvas.h"

namespace quillon::cli {
namespace {

// Resolution given to the vector formats, so that their pixels are a
// screen's and a 10-point font is as large as in the PNG.
constexpr int kVectorDotsPerInch = 96;

}  // namespace

struct PlotFile::Painting {
    QImage image;
    std::optional<QPdfWriter> pdf;
#ifdef QUILLON_HAVE_SVG
    QSvgGenerator svg;
#endif
    QPainter painter;
    std::optional<PainterCanvas> canvas;
};

PlotFile::PlotFile(const PlotOptions& options) : options_(options) {}

PlotFile::~PlotFile() = default;

DrawingSurface PlotFile::Begin() {
    EnsureGuiApplication();
    painting_ = std::make_unique<Painting>();
    const QString path = QString::fromStdString(options_.file);
    const QSize size(options_.width, options_.height);
    switch (*WritablePictureFormatOf(options_.file)) {
        case PictureFormat::Png:
            painting_->image = QImage(size, QImage::Format_RGB32);
            painting_->image.setDotsPerMeterX(qRound(kVectorDotsPerInch / 0.0254));
            painting_->image.setDotsPerMeterY(qRound(kVectorDotsPerInch / 0.0254));
            painting_->image.fill(Qt::white);
            painting_->painter.begin(&painting_->image);
            break;
        case PictureFormat::Pdf: {
            QPdfWriter& pdf = painting_->pdf.emplace(path);
            pdf.setResolution(kVectorDotsPerInch);
            pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 72.0 / kVectorDotsPerInch, QPageSize::Point),
                                          QPageLayout::Portrait, QMarginsF()));
            painting_->painter.begin(&pdf);
            break;
        }
        case PictureFormat::Svg:
#ifdef QUILLON_HAVE_SVG
            painting_->svg.setFileName(path);
            painting_->svg.setSize(size);
            painting_->svg.setViewBox(QRect(QPoint(0, 0), size));
            painting_->svg.setResolution(kVectorDotsPerInch);
            painting_->painter.begin(&painting_->svg);
            painting_->painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
#endif
            break;
    }
    if (!painting_->painter.isActive()) throw InOutError("Cannot write the plot: " + options_.file);
    return {&painting_->canvas.emplace(painting_->painter), options_.width, options_.height};
}

void PlotFile::Finish() {
    if (!painting_) return;
    painting_->canvas.reset();
    const bool ended = painting_->painter.end();
    const bool saved = painting_->image.isNull() || painting_->image.save(QString::fromStdString(options_.file), "PNG");
    painting_.reset();
    if (!ended || !saved) throw InOutError("Cannot write the plot: " + options_.file);
}

}  // namespace quillon::cli
