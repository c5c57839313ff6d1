#include "pictures/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#ifdef QUILLON_HAVE_SVG
#include <QSvgGenerator>
#endif
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "analysis/probability/probability_roc_drawing.h"
#include "countfile/atomic_file.h"
#include "countfile/count_file_errors.h"
#include "toolkit/qt/painter_canvas.h"

namespace quillon {

namespace {

// A screen's resolution for every format, so that pixels and font sizes
// mean the same in all three.
constexpr int kDotsPerInch = 96;
constexpr double kMetresPerInch = 0.0254;
constexpr double kPointsPerInch = 72.0;

bool EndsWith(std::string_view path, std::string_view ending) {
    if (path.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), path.end() - ending.size(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

[[noreturn]] void CannotWrite(const std::filesystem::path& path) {
    throw InOutError("Cannot write the picture: " + path.string());
}

// Draws on `device` through a painter; false when the painter cannot work
// on it.
bool PaintOn(QPaintDevice& device, int width, int height, const PictureDrawing& draw) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.fillRect(QRect(0, 0, width, height), Qt::white);
    {
        PainterCanvas canvas(painter);
        draw(canvas, width, height);
    }
    return painter.end();
}

QByteArray PngBytes(int width, int height, const PictureDrawing& draw) {
    const QImage image = PaintPicture(width, height, draw);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) return {};
    return bytes;
}

QByteArray SvgBytes([[maybe_unused]] int width, [[maybe_unused]] int height,
                    [[maybe_unused]] const PictureDrawing& draw) {
    QByteArray bytes;
#ifdef QUILLON_HAVE_SVG
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    svg.setViewBox(QRect(0, 0, width, height));
    svg.setResolution(kDotsPerInch);
    if (!PaintOn(svg, width, height, draw)) return {};
#endif
    return bytes;
}

QByteArray PdfBytes(int width, int height, const PictureDrawing& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // One page of the picture's size, without margins.
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kDotsPerInch);
        const QSizeF points = QSizeF(width, height) * kPointsPerInch / kDotsPerInch;
        pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
        if (!PaintOn(pdf, width, height, draw)) return {};
    }
    return bytes;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::filesystem::path& path) {
    const std::string name = path.string();
    if (EndsWith(name, ".png")) return PictureFormat::Png;
    if (EndsWith(name, ".svg")) return PictureFormat::Svg;
    if (EndsWith(name, ".pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

std::optional<PictureFormat> WritablePictureFormatOf(const std::filesystem::path& path) {
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (format == PictureFormat::Svg && !SvgPicturesAvailable()) return std::nullopt;
    return format;
}

bool SvgPicturesAvailable() {
#ifdef QUILLON_HAVE_SVG
    return true;
#else
    return false;
#endif
}

QImage PaintPicture(int width, int height, const PictureDrawing& draw) {
    QImage image(width, height, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(kDotsPerInch / kMetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    if (image.isNull() || !PaintOn(image, width, height, draw)) return {};
    return image;
}

void WritePictureFile(const std::filesystem::path& path, int width, int height, const PictureDrawing& draw) {
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        throw InOutError("A picture file must end in .png, .svg or .pdf: " + path.string());
    }
    if (*format == PictureFormat::Svg && !SvgPicturesAvailable()) {
        throw InOutError("This build cannot write SVG pictures: " + path.string());
    }
    QByteArray bytes;
    switch (*format) {
        case PictureFormat::Png: bytes = PngBytes(width, height, draw); break;
        case PictureFormat::Svg: bytes = SvgBytes(width, height, draw); break;
        case PictureFormat::Pdf: bytes = PdfBytes(width, height, draw); break;
    }
    if (bytes.isEmpty()) CannotWrite(path);
    WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void WriteProbabilityPicture(const std::filesystem::path& path, const ProbabilityRoc& roc, int width, int height,
                             const PlotStyle& style, char decimalSeparator) {
    WritePictureFile(path, width, height, [&](Canvas& canvas, int w, int h) {
        DrawProbabilityRoc(canvas, style, w, h, roc, decimalSeparator);
    });
}

}  // namespace quillon
