#include "pictures/picture_painting.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#ifdef QUILLON_HAVE_SVG
#include <QSvgGenerator>
#endif
#include <optional>

#include "countfile/count_file_errors.h"
#include "pictures/picture_image.h"
#include "toolkit/qt/painter_canvas.h"

namespace quillon {
namespace {

constexpr double kPointsPerInch = 72.0;

[[noreturn]] void CannotPaint(const std::string& name) {
    throw InOutError(Said(QUILLON_SENTENCE("Pictures", "Not enough memory to paint the picture: %1"), {Words(name)}));
}

}  // namespace

// Members are destroyed bottom up: the canvas before its painter, the
// painter before its device, the devices before the bytes they fill.
struct PicturePainting::Painting {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    QImage image;
    std::optional<QPdfWriter> pdf;
#ifdef QUILLON_HAVE_SVG
    QSvgGenerator svg;
#endif
    QPainter painter;
    std::optional<PainterCanvas> canvas;
};

PicturePainting::PicturePainting(PictureFormat format, int width, int height, const std::string& name,
                                 int dotsPerInch)
    : format_(format), name_(name), painting_(std::make_unique<Painting>()) {
    Painting& p = *painting_;
    p.buffer.open(QIODevice::WriteOnly);
    switch (format) {
        case PictureFormat::Png:
            p.image = PictureImage(width, height, dotsPerInch);
            if (!p.image.isNull()) p.painter.begin(&p.image);
            break;
        case PictureFormat::Pdf: {
            // One page of the picture's size, without margins.
            QPdfWriter& pdf = p.pdf.emplace(&p.buffer);
            pdf.setResolution(dotsPerInch);
            const QSizeF points = QSizeF(width, height) * kPointsPerInch / dotsPerInch;
            pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
            p.painter.begin(&pdf);
            break;
        }
        case PictureFormat::Svg:
#ifdef QUILLON_HAVE_SVG
            p.svg.setOutputDevice(&p.buffer);
            p.svg.setSize(QSize(width, height));
            p.svg.setViewBox(QRect(0, 0, width, height));
            p.svg.setResolution(dotsPerInch);
            p.painter.begin(&p.svg);
#endif
            break;
    }
    if (!p.painter.isActive()) CannotPaint(name_);
    p.painter.fillRect(QRect(0, 0, width, height), Qt::white);
    // Other programs render an SVG file's text in fonts of their own, most
    // often wider ones: its text goes in as the outlines of our glyphs.
    p.canvas.emplace(p.painter, format == PictureFormat::Svg ? TextDrawing::Outlines : TextDrawing::Glyphs);
}

PicturePainting::~PicturePainting() = default;

Canvas& PicturePainting::canvas() { return *painting_->canvas; }

void PicturePainting::End() {
    Painting& p = *painting_;
    // The canvas draws through the painter, so it goes before the painter ends.
    p.canvas.reset();
    if (!p.painter.end()) CannotPaint(name_);
}

QByteArray PicturePainting::Bytes() {
    Painting& p = *painting_;
    if (format_ == PictureFormat::Png) {
        if (!Image().save(&p.buffer, "PNG")) CannotPaint(name_);
    } else {
        // The vector writers complete their output when the painter ends, so the bytes are read
        // only after this.
        End();
    }
    if (p.bytes.isEmpty()) CannotPaint(name_);
    return p.bytes;
}

QImage PicturePainting::Image() {
    End();
    return painting_->image;
}

}  // namespace quillon
